#include "Common/ApplicationVersion.h"
#include "Common/localization/LocalizationManager.h"
#include "imaging/PictureLoader.h"
#include "imaging/Registration.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "platform/runtime/FileStream.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <iostream>

namespace {

/// The pixels as they are stored, so that even those that are wholly clear keep their colour.
QImage Unpack(TkuvCustomGraphic& graphic)
{
    graphic.SetImageLocation(tilUnpacked);
    QImage image = graphic.GetHandle()->ToImage(graphic.GetHasAlphaChannel());
    if (const int index = graphic.GetTransparentColorIndex(); index >= 0 && index < image.colorCount())
        image.setColor(index, image.color(index) & ~OpaqueAlpha);
    return image;
}

QImage DecodeFirstPage(const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead);
    const auto graphic = kuvCreateGraphicForExt(kuvDetectGraphicFileExt(file), true);
    if (!graphic)
        return kuvLoadPicture(file.ReadToEnd());
    graphic->LoadFromStream(file);
    return Unpack(dynamic_cast<TkuvCustomGraphic&>(*graphic));
}

void WritePam(const QImage& image, const QString& fileName)
{
    kuvRequire(!image.isNull(), "Not enough memory for the picture");
    TReplacingFileStream file(fileName);
    file.WriteBytes(QString("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n")
                        .arg(image.width())
                        .arg(image.height())
                        .toLatin1());
    for (int y = 0; y < image.height(); ++y) {
        const QImage row = image.copy(0, y, image.width(), 1).convertToFormat(QImage::Format_RGBA8888);
        file.WriteBuffer(row.constBits(), row.sizeInBytes());
    }
    file.Commit();
}

/// The program's language, from the program's data pack beside this tool, as the program itself takes it: the reader
/// raises message ids, which only the language file turns into texts.
void UseProgramLanguage()
{
    const QString pack = ProgramFolder() + "Morvek.dtpz";
    GetLocalizationManager()->ReadLocalizationFilesListFromPack(pack, g_ApplicationVersion.GetVersionNumber());
    if (!GetLocalizationManager()->IsLocalizationAvailable(UkrainianLcid))
        throw Exception("No language file in " + pack);
    GetLocalizationManager()->SetLocalizationFromFile(UkrainianLcid, true);
}

} // namespace

/// Decodes the first page of a picture with the program's own imaging library, for comparing it with other readers.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: image-dump IN OUT.pam\n";
        return 2;
    }
    try {
        UseProgramLanguage();
    } catch (const std::exception& error) {
        std::cerr << "image-dump: " << MessageOf(error).trimmed().toStdString() << '\n';
        return 2;
    }
    try {
        kuvRegisterImaging();
        WritePam(DecodeFirstPage(arguments[1]), arguments[2]);
    } catch (const std::exception& error) {
        std::cerr << MessageOf(error).trimmed().toStdString() << '\n';
        return 1;
    }
}
