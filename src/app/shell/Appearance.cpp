#include "app/shell/Appearance.h"

#include "Common/localization/Localization.h"
#include "Common/pack/DataPack.h"
#include "imaging/PictureLoader.h"
#include "platform/runtime/Exception.h"
#include "platform/system/Threads.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/SharedPalette.h"
#include "platform/ui/Widgets.h"

#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QTranslator>
#include <future>
#include <optional>

namespace {

const QString LargeLogoEntry = "AppLogoA.png";

QImage LoadLogo(const QString& packFile, const QString& name)
{
    try {
        return kuvLoadPicture(ReadPackEntry(packFile, name));
    } catch (const Exception&) {
        // The program works as well without its picture.
        return {};
    }
}

/// The large logo once decoded, and its decoding while it runs. Only the main thread touches them.
struct CLargeLogo {
    std::optional<QImage> Image;
    std::future<QImage> Decoding;
};

CLargeLogo& TheLargeLogo()
{
    static CLargeLogo logo;
    return logo;
}

QPalette LightPalette()
{
    const QColor face(0xF2F3F5);
    const QColor text(0x1F2328);
    QPalette palette(face, face);
    const std::pair<QPalette::ColorRole, QColor> colors[] = {
        {QPalette::Base, Qt::white},     {QPalette::AlternateBase, 0xF6F8FA},
        {QPalette::Mid, 0xC6CAD1},       {QPalette::Dark, 0x9AA0A9},
        {QPalette::Highlight, 0x2B6CB0}, {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, 0x1A5FB4},      {QPalette::ToolTipBase, 0xFFFFE6},
        {QPalette::ToolTipText, text},   {QPalette::PlaceholderText, 0x69707A}};
    for (const auto& [role, color] : colors)
        palette.setColor(role, color);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, QColor(0x8C929B));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

/// Fusion greys a disabled icon only to a middle tone, in which a dense dark icon such as the printer's still
/// reads as enabled. Faded on top of that, every disabled icon is as pale as a disabled caption, or paler.
class CProgramStyle : public CSharedPaletteStyle {
public:
    CProgramStyle() : CSharedPaletteStyle("Fusion") {}

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override
    {
        QPixmap generated = CSharedPaletteStyle::generatedIconPixmap(mode, pixmap, option);
        if (mode != QIcon::Disabled || generated.isNull())
            return generated;
        QPixmap faded(generated.size());
        faded.setDevicePixelRatio(generated.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(DisabledIconOpacity);
        painter.drawPixmap(0, 0, generated);
        return faded;
    }

private:
    static constexpr double DisabledIconOpacity = 0.55;
};

} // namespace

void ApplyProgramLook()
{
    QApplication::setStyle(new CProgramStyle);
    QApplication::setPalette(LightPalette());
    // Column widths are pixels, shared between workstations, and leave no room for a wider desktop font.
    QApplication::setFont(QFont("Liberation Sans", 9), "TDBGrid");
    KeepStandardDialogsOnScreen();
}

void TranslateStandardDialogs()
{
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    if (qApp->findChild<QTranslator*>())
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_uk", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

QString ProgramTitle()
{
    return Localize("DB_Morvek");
}

QPixmap SmallLogo()
{
    return QPixmap::fromImage(LoadLogo(DataPackFileName(), "AppSmallLogo.bmp"));
}

QPixmap LargeLogo()
{
    // Both the main window and the login dialog show it at start; it is decoded once.
    CLargeLogo& logo = TheLargeLogo();
    if (!logo.Image)
        logo.Image = logo.Decoding.valid() ? logo.Decoding.get() : LoadLogo(DataPackFileName(), LargeLogoEntry);
    return QPixmap::fromImage(*logo.Image);
}

CLargeLogoDecoder::CLargeLogoDecoder()
{
    CLargeLogo& logo = TheLargeLogo();
    // The pack's name comes from the application object, which is asked here, on its own thread.
    if (!logo.Image && !logo.Decoding.valid())
        logo.Decoding = std::async(std::launch::async, [pack = DataPackFileName()] {
            LeaveMakersProcessor();
            return LoadLogo(pack, LargeLogoEntry);
        });
}

CLargeLogoDecoder::~CLargeLogoDecoder()
{
    if (TheLargeLogo().Decoding.valid())
        TheLargeLogo().Decoding.wait();
}

QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = MakeLabel(parent, name, text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.7);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* MakeRemark(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = MakeLabel(parent, name, text);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}
