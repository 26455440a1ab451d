/*
 * Checks the pictures of the report engine: loading and saving graphics, image exports, the view
 * with rounded corners and the QR code view. A test registers the picture classes, builds a view
 * directly or from template text, and then looks at the outcome. DrawAlone paints one view into a
 * bitmap whose pixels are compared; ToPdf gives pages that are rasterised, read as text or
 * scanned; exported files are inspected with outside tools. SilentMode decides whether a failure
 * is raised, stored or shown in a dialog.
 */
#include "support/forms/Dialogs.h"
#include "support/report/Reports.h"

#include "Common/MemoryDataSet.h"
#include "Common/localization/LocalizationManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/qrcode/QRCodeSymbol.h"
#include "platform/report/TemplateXml.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"
#include "platform/system/Folders.h"
#include "reports/ImageExports.h"
#include "reports/PictureIntegration.h"
#include "reports/frxPictRnd.h"
#include "reports/frxQRCode.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Each test here creates one as its first statement, before it loads pictures or templates.
// Nothing is undone at the end, so the registration has to bear being repeated within one process.
struct CRegistered {
    CRegistered() { RegisterReportPictures(); }
};

QByteArray PngOf(const QImage& image)
{
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

/// A red left half and a fully transparent right half.
QByteArray HalfTransparentPng()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, Qt::red);
    return PngOf(image);
}

/// A black disc on white, one bit deep with group 4 compression; `polarity` is "min-is-white" or "min-is-black".
QByteArray Stamp(const QString& polarity, const QString& resolution = "-density 300 -units PixelsPerCentimeter")
{
    // The circle has its centre at 20,20 and passes through 20,4, which makes a radius of 16.
    // Later tests rely on this: the pixel at 20,20 is ink and the one at 20,2 is paper.
    QStringList arguments = {"-size", "40x40", "xc:white", "-fill", "black", "-draw", "circle 20,20 20,4"};
    arguments += resolution.split(' ', Qt::SkipEmptyParts);
    // The polarity decides which of the two entries, 0 or 1, stands for white, so one image can be
    // had with its entries swapped.
    arguments += {"-monochrome", "-compress", "Group4", "-define", "quantum:polarity=" + polarity, "tif:-"};
    return OutputOf("convert", arguments);
}

QString PictureAttribute(const QByteArray& bytes)
{
    // Base64 has no quotes, ampersands or angle brackets, so the value needs no escaping in the
    // attribute.
    return "Picture='" + QString::fromLatin1(bytes.toBase64()) + "'";
}

std::map<QRgb, int> CountColors(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    return counts;
}

/// Draws one object at a scale of 1 on white.
QImage DrawAlone(TfrxView& view, QSize size)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(size.width(), size.height());
    bitmap.GetCanvas().Brush.Color = clWhite;
    bitmap.GetCanvas().FillRect({0, 0, size.width(), size.height()});
    view.Draw(bitmap.GetCanvas(), 1, 1, 0, 0);
    return bitmap.ToImage();
}

// Grows a rectangle around the pixels whose grey value is below 128. Navy gives 128 * 5 / 32 = 20
// and counts as dark; an image without dark pixels gives a null rectangle, which equals the empty
// one that a test expects.
QRect DarkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool Near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) <= 4 && std::abs(actual.green() - expected.green()) <= 4 &&
           std::abs(actual.blue() - expected.blue()) <= 4;
}

} // namespace

TEST(ReportPictures, LoadAnyLibraryFormatAfterAFieldHeader)
{
    const CRegistered registered;
    const QByteArray png = PngOf(QImage(7, 3, QImage::Format_RGB32));
    // Four fixed bytes and then the length in 32 bits, lowest byte first: 300 becomes 2C 01 00 00.
    // A length one greater than the bytes that follow must make loading fail.
    const auto header = [&](int length) {
        QByteArray bytes("\x01\x00\x00\x01", 4);
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(length >> shift & 0xFF);
        return bytes;
    };
    const struct {
        QByteArray Bytes;
        const char* ClassName;
    } cases[] = {
        {png, "TkuvPNG"},
        {header(png.size()) + png, "TkuvPNG"},
        {header(png.size() + 1) + png, nullptr},
        {Stamp("min-is-white"), "TkuvTIFF"},
        {"", nullptr},
        {"no picture at all", nullptr},
    };
    for (const auto& [bytes, className] : cases) {
        TPicture picture;
        // A graphic is put in beforehand, so the null check below shows that a failed load clears
        // the picture.
        picture.SetGraphic(std::make_unique<TBitmap>());
        TMemoryStream stream(bytes);
        EXPECT_EQ(LoadReportPicture(picture, stream, true, -1), className != nullptr)
            << QString::fromLatin1(bytes.left(12).toHex());
        if (className)
            EXPECT_STREQ(picture.GetGraphic()->ClassType().Name, className);
        else
            EXPECT_EQ(picture.GetGraphic(), nullptr);
    }
    EXPECT_TRUE(
        GetPictureOpenFilter().contains(QRegularExpression(R"(^.+ \(.*\*\.png.*\)\|.*\*\.tif;.*\|.+\|\*\.\*$)")))
        << GetPictureOpenFilter();
}

TEST(ReportPictures, ConvertThroughTheLibraryOrRefuse)
{
    const CRegistered registered;
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(6, 4);
    // For the types that can be written the bytes are the file's signature; for the others they
    // are the end of the refusal. A PNG that failed would not pass, as its message would not end
    // in the signature.
    const std::pair<TfrxPictureType, QByteArray> cases[] = {
        {gpPNG, "\x89PNG"}, {gpJPG, "\xFF\xD8"},        {gpBMP, "BM"},
        {gpGIF, "\"gif\""}, {gpEMF, "vector metafile"}, {gpWMF, "vector metafile"}};
    for (const auto& [type, expected] : cases) {
        TMemoryStream written;
        const QString failure = MessageRaisedBy([&] { SaveReportGraphic(bitmap, written, type); });
        if (failure == "<nothing raised>")
            EXPECT_TRUE(written.Bytes().startsWith(expected)) << type;
        else
            EXPECT_TRUE(failure.endsWith(QString::fromUtf8(expected))) << failure;
    }
}

TEST(ReportPictures, AlphaGoesOverWhiteAndATransparentColourDisappears)
{
    const CRegistered registered;
    const QString picture = "<TfrxPictureView Top='%1' Width='40' Height='20' Color='clLime' %2 " +
                            PictureAttribute(HalfTransparentPng()) + "/>";
    CTestReport report;
    ASSERT_TRUE(report.Prepare(picture.arg(0).arg("") + picture.arg(40).arg("Transparent='1'")))
        << report.Errors.join('\n');
    const QImage page = PdfPageImage(report.ToPdf());
    // The samples are counted from the corner inside the 10 mm page margins.
    const QPoint corner = QPointF(10 * UnitsPerMillimetre, 10 * UnitsPerMillimetre).toPoint();
    // The 20 pixel wide picture is stretched to 40, so red ends at x = 20: 10 lies in the red half
    // and 30 in the clear one. At y = 50 the second copy, the transparent one, lets its clLime
    // background through, which is the same colour as Qt::green.
    const std::pair<QPoint, QColor> samples[] = {
        {{10, 10}, Qt::red}, {{30, 10}, Qt::white}, {{10, 50}, Qt::red}, {{30, 50}, Qt::green}};
    for (const auto& [at, expected] : samples)
        EXPECT_TRUE(Near(page.pixelColor(corner + at), expected)) << at.x() << ' ' << at.y();
}

TEST(ReportPictureExports, WriteLzwGroup4MultiPageTiffAndJpeg)
{
    const CRegistered registered;
    CTestReport report;
    // Two rows that each start a new page give two pages, hence the numbers 1 and 2 in the file
    // names below.
    ASSERT_TRUE(report.Prepare(
        "<TfrxMasterData RowCount='2' Height='40' StartNewPage='1'>"
        "<TfrxMemoView Width='300' Height='40' Font.Size='20' Text='Сторінка [Page#]'/></TfrxMasterData>"));
    QTemporaryDir folder;
    const auto run = [&](TfrxCustomImageExport& filter, const QString& name) {
        filter.ShowDialog = false;
        filter.ShowProgress = false;
        filter.FileName = folder.filePath(name);
        report.Export(filter);
    };
    const auto info = [&](const QString& name) {
        return QString::fromUtf8(OutputOf("tiffinfo", {folder.filePath(name)}));
    };

    TfrxTIFFExport colour;
    run(colour, "colour.tif");
    for (const char* name : {"colour.1.tif", "colour.2.tif"}) {
        EXPECT_TRUE(info(name).contains("Compression Scheme: LZW")) << info(name);
        // An A4 page of 210 by 297 mm at 96 dpi: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 =
        // 1122.5, rounded to whole pixels.
        EXPECT_TRUE(info(name).contains("Image Width: 794 Image Length: 1123")) << info(name);
        EXPECT_TRUE(info(name).contains("Samples/Pixel: 3")) << info(name);
    }

    TfrxTIFFExport monochrome;
    monochrome.Monochrome = true;
    run(monochrome, "mono.tif");
    EXPECT_TRUE(info("mono.2.tif").contains("Compression Scheme: CCITT Group 4")) << info("mono.2.tif");
    EXPECT_TRUE(info("mono.2.tif").contains("Bits/Sample: 1")) << info("mono.2.tif");

    TfrxTIFFExport multiPage;
    multiPage.MultiImage = true;
    // The pages now go into one file, as one TIFF directory each, instead of numbered files.
    multiPage.SeparateFiles = false;
    multiPage.Resolution = 150;
    run(multiPage, "all.tif");
    const QString pages = info("all.tif");
    EXPECT_EQ(pages.count("TIFF Directory at offset"), 2) << pages;
    EXPECT_EQ(pages.count("Image Width: 1242 Image Length: 1755"), 2) << "a page at 150 dpi and a pixel more" << pages;
    EXPECT_EQ(pages.count("Compression Scheme: LZW"), 2);

    TfrxJPEGExport jpeg;
    run(jpeg, "page.jpg");
    for (const char* name : {"page.1.jpg", "page.2.jpg"})
        EXPECT_EQ(QString(OutputOf("identify", {"-format", "%Q %m %wx%h", folder.filePath(name)})), "90 JPEG 794x1123");

    // The darkest value runs from 0 for black to 1 for white, so a blank page would give 1 and
    // fail.
    for (const char* name : {"colour.2.tif", "mono.1.tif", "page.2.jpg"})
        EXPECT_LT(OutputOf("convert", {folder.filePath(name), "-format", "%[fx:minima]", "info:"}).toDouble(), 0.3)
            << name << ": the text is there";
    // The seven characters are a space, two quotes and .gif: the message has to end by naming the
    // refused extension.
    EXPECT_EQ(MessageRaisedBy([] { TkuvImageExport(".gif"); }).right(7), " \".gif\"");
    EXPECT_EQ(MessageRaisedBy([] { TfrxGIFExport(); }).right(7), " \".gif\"");
}

/// A target whose disc is full.
class CFullStream : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    // Accepting no bytes is how a stream shows that it has run out of room; the export is expected
    // to turn that into EWriteError.
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
};

TEST(ReportPictureExports, ReportATiffThatCannotBeWrittenAsTheSilentModeSays)
{
    const CRegistered registered;
    CTestReport report;
    ASSERT_TRUE(report.Prepare("<TfrxMemoView Width='300' Height='40' Text='Сторінка'/>"));
    CFullStream full;
    TfrxTIFFExport filter;
    filter.ShowProgress = false;
    filter.Stream = &full;

    // The same failure is met in three modes: simReThrow lets the original exception through,
    // simSilent stores the message and raises EAbort, and simMessageBoxes shows it before raising
    // EAbort.
    report.EngineOptions.SilentMode = simReThrow;
    EXPECT_THROW(report.Export(filter), EWriteError);

    report.EngineOptions.SilentMode = simSilent;
    report.Errors.clear();
    EXPECT_THROW(report.Export(filter), EAbort);
    EXPECT_EQ(report.Errors.size(), 1);

    CDialogs dialogs;
    // The text stored by the silent run serves as the expected dialog text, so this step depends
    // on the one before.
    dialogs.ExpectMessage(report.Errors.value(0));
    report.EngineOptions.SilentMode = simMessageBoxes;
    EXPECT_THROW(report.Export(filter), EAbort);
}

TEST(RoundedPicture, FitsRoundsRecoloursAndFillsItsArea)
{
    const CRegistered registered;
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString widePicture = PictureAttribute(PngOf(wide));
    // The picture is 200 by 100 in a square of 100. Showing it whole halves it to 100 by 50;
    // filling crops its width; at a resolution of 192 against 96 it again measures 100 by 50;
    // unstretched it keeps its size and is cut to the square.
    const struct {
        QString Attributes;
        int RedPixels;
    } fits[] = {
        {"StretchMethod='fpsmKeepAspectShowAll'", 100 * 50},
        {"StretchMethod='fpsmKeepAspectFillAll'", 100 * 100},
        {"StretchMethod='fpsmNoKeepAspect'", 100 * 100},
        {"StretchMethod='fpsmFixedResolution' Resolution='192'", 100 * 50},
        {"Stretched='0'", 100 * 100},
    };
    for (const auto& [attributes, redPixels] : fits) {
        CTestReport report;
        report.Load(("<TfrxReport><TfrxReportPage><TfrxPictRndView Name='P' Width='100' Height='100' " + widePicture +
                     ' ' + attributes + "/></TfrxReportPage></TfrxReport>")
                        .toUtf8());
        auto& loaded = static_cast<TfrxPictRndView&>(*report.FindObject("P"));
        loaded.Left = loaded.Top = 0;
        EXPECT_NEAR(CountColors(DrawAlone(loaded, {120, 120}), {0, 0, 120, 120})[0xFF0000], redPixels, 2) << attributes;
    }

    // Square corners are cut, and a two-colour stamp shows its ink in ColorTo whatever its polarity.
    for (const QString polarity : {"min-is-white", "min-is-black"}) {
        TMemoryStream stamp(Stamp(polarity));
        TfrxPictRndView view;
        ASSERT_TRUE(view.LoadPictureFromStream(stamp));
        // The index must name the paper in either polarity: white is entry 0 in one and entry 1 in
        // the other.
        const bool whiteIsFirst = polarity == "min-is-white";
        view.SetBounds({0, 0, 40, 40});
        view.Color = clLime;
        view.Transparent = true;
        view.TransparentColorIndex = whiteIsFirst ? 0 : 1;
        view.ColorTo = clBlue;
        view.RoundRadius = 8;
        const QImage image = DrawAlone(view, {40, 40});
        EXPECT_EQ(image.pixelColor(20, 20), Qt::blue) << polarity;
        EXPECT_EQ(image.pixelColor(20, 2), Qt::green) << polarity << ": the paper is left out";
        EXPECT_EQ(image.pixelColor(0, 0), Qt::white) << polarity << ": the corner is cut";
        // 300 pixels per centimetre times 2.54 gives 762 per inch.
        EXPECT_EQ(view.GetPictureResolution(), 762);
    }
    // A resolution per inch is taken as it stands, while one without a unit counts as none.
    for (const auto& [resolution, expected] :
         {std::pair("-density 300 -units PixelsPerInch", 300), std::pair("-density 300 -units Undefined", 0)}) {
        TMemoryStream stamp(Stamp("min-is-white", resolution));
        TfrxPictRndView view;
        view.LoadPictureFromStream(stamp);
        EXPECT_EQ(view.GetPictureResolution(), expected) << resolution;
    }

    // clNone has no fixed meaning as a colour: the start reads as white against a clBlack end, but
    // with both ends clNone the gradient runs from black to white.
    const struct {
        TColor From, To;
        QColor Left, Right;
    } gradients[] = {{clNone, clBlack, Qt::white, Qt::black}, {clNone, clNone, Qt::black, Qt::white}};
    for (const auto& [from, to, left, right] : gradients) {
        TfrxPictRndView view;
        view.SetBounds({0, 0, 256, 10});
        view.Color = from;
        view.ColorTo = to;
        view.GradientKind = gkHorizontal;
        const QImage image = DrawAlone(view, {256, 10});
        EXPECT_EQ(image.pixelColor(0, 5), left);
        EXPECT_EQ(image.pixelColor(255, 5), right);
    }
}

TEST(QrCode, FillsWholeModulesFromTheTopLeftInItsColour)
{
    const CRegistered registered;
    // A symbol is square and its modules are whole pixels. Empty text still makes 21 modules: in
    // 100 by 80 the shorter side allows 80 / 21 = 3 pixels, so 63; in a width of 20 not even one
    // pixel fits and nothing is drawn. Київ fills 100, as 25 modules of 4 pixels do.
    const struct {
        QString Text;
        QSizeF Size;
        TColor Color;
        QRect Dark;
    } cases[] = {
        {"", {21, 21}, clNone, {0, 0, 21, 21}},
        {"", {100, 80}, clNone, {0, 0, 63, 63}},
        {"", {20, 80}, clNone, {}},
        {"Київ", {100, 100}, clNavy, {0, 0, 100, 100}},
    };
    for (const auto& [text, size, color, dark] : cases) {
        TfrxQRCodeView code;
        code.SetText(text);
        code.SetBounds({{0, 0}, size});
        code.Color = color;
        const QImage image = DrawAlone(code, {110, 110});
        EXPECT_EQ(DarkBox(image), dark) << text << size.width();
        if (!dark.isEmpty()) {
            // The top left module belongs to a finder pattern and is dark in a QR code, so it
            // shows the colour in use; clNone means black.
            EXPECT_EQ(image.pixelColor(0, 0), color == clNone ? QColor(Qt::black) : QColor(0, 0, 128));
        }
    }
}

TEST(QrCode, FailsItsDrawingWithTheReasonWhenItsModuleCannotBeLoaded)
{
    const CRegistered registered;
    const QTemporaryDir folder;
    // Declared after folder, so the program path, which points into that empty folder meanwhile,
    // is put back before the folder is removed.
    const CScopeExit restore([] { OverrideProgramPath({}); });
    OverrideProgramPath(folder.filePath("Morvek"));
    TfrxQRCodeView code;
    code.SetText("Київ");
    code.SetBounds({{0, 0}, QSizeF(100, 100)});
    const QString error = MessageRaisedBy([&] { DrawAlone(code, {110, 110}); });
    EXPECT_TRUE(error.startsWith("Не вдалося завантажити бібліотеку " + folder.filePath(QRCodeModuleFile))) << error;
}

TEST(QrCode, ScansFromThePdfWithItsFieldOrExpression)
{
    const CRegistered registered;
    TMemoryDataSet rows;
    rows.FieldDefs.Add("code", ftWideString, 40);
    rows.Open();
    rows.Append();
    rows.GetField(0)->SetAsString("з поля");
    rows.Post();
    CTestReport report;
    report.DataSets.push_back({"rows", &rows});
    report.OnGetValue = [](const QString& name, Variant& value) {
        if (name == "dc_qr_text")
            value = "КН-04-0001/25#24.02.2025";
    };
    const QString code = "<TfrxQRCodeView Name='%1' Left='%2' Width='150' Height='150' Expression='%3' %4/>";
    // The call arg(a, b) fills two places in one pass. ByField has both an expression and a field,
    // and the field wins; Quoted has an empty expression and keeps its own text.
    ASSERT_TRUE(
        report.Prepare(code.arg("ByExpression").arg(0).arg("dc_qr_text", "") +
                       code.arg("ByField").arg(300).arg("&apos;не це&apos;", "DataSetName='rows' DataField='code'") +
                       code.arg("Quoted").arg(550).arg("", "Text='&quot;лапки&quot; &amp; &lt;b>' "
                                                           "ErrorCorrectionLevel='qreclLow'")))
        << report.Errors.join('\n');
    // The texts are expected in sorted order, not in the order of their places at 0, 300 and 550.
    EXPECT_THAT(ReadQrCodes(PdfPageImage(report.ToPdf(), 1, 150)),
                ElementsAre("\"лапки\" & <b>", "КН-04-0001/25#24.02.2025", "з поля"));

    // The prepared code keeps its text and level, its expression having done its work.
    CTestReport reopened;
    // No data set or value handler is given here, so the texts have to come from the saved pages.
    reopened.Load(WritePreparedPages(report.PreviewPages));
    ASSERT_TRUE(reopened.PrepareReport());
    EXPECT_THAT(ReadQrCodes(PdfPageImage(reopened.ToPdf(), 1, 150)),
                ElementsAre("\"лапки\" & <b>", "КН-04-0001/25#24.02.2025", "з поля"));
}

TEST(ReportPictureObjects, AScriptSetsTheirPropertiesAndADamagedPictureOnlyFailsItsReport)
{
    const CRegistered registered;
    CTestReport report;
    ASSERT_TRUE(
        report.Prepare("<TfrxPictRndView Name='Stamp' Width='40' Height='40'/>"
                       "<TfrxQRCodeView Name='Code' Left='50' Width='40' Height='40'/>",
                       "begin\n"
                       "  Stamp.RoundRadius := 6.5; Stamp.StretchMethod := fpsmFixedResolution;\n"
                       "  Stamp.GradientKind := gkElliptic; Stamp.ColorTo := clRed; Stamp.DrawRndFrame := True;\n"
                       "  Stamp.TransparentColorIndex := Stamp.PictureResolution + 1;\n"
                       "  Code.Text := 'зі скрипту'\n"
                       "end."))
        << report.Errors.join('\n');
    const auto& objects = report.PreviewPages.front().Bands.front().Objects;
    const auto& stamp = dynamic_cast<const TfrxPictRndView&>(*objects.at(0));
    EXPECT_EQ(stamp.RoundRadius, 6.5);
    EXPECT_EQ(stamp.StretchMethod, fpsmFixedResolution);
    EXPECT_EQ(stamp.GradientKind, gkElliptic);
    EXPECT_EQ(stamp.ColorTo, clRed);
    EXPECT_TRUE(stamp.DrawRndFrame);
    // The view has no picture, so PictureResolution reads 0 and the script stores 0 + 1.
    EXPECT_EQ(stamp.TransparentColorIndex, 1);
    const auto& code = dynamic_cast<const TfrxQRCodeView&>(*objects.at(1));
    EXPECT_EQ(code.GetText(), "зі скрипту");
    // Enumerations are written as numbers, both fpsmFixedResolution and gkElliptic being 3, and
    // clRed as 255; endsWith leaves aside the attributes before the height.
    EXPECT_TRUE(stamp.Diff(TfrxPictRndView())
                    .endsWith(R"( Height="40" StretchMethod="3" RoundRadius="6.5" DrawRndFrame="1")"
                              R"( GradientKind="3" ColorTo="255" TransparentColorIndex="1")"))
        << stamp.Diff(TfrxPictRndView());
    EXPECT_EQ(TfrxPictRndView().GetDescription(), "Об'єкт \"Малюнок зі скругленими кутами\"");
    EXPECT_EQ(TfrxQRCodeView().GetDescription(), "Об'єкт \"QR-Code\"");

    QByteArray damaged = Stamp("min-is-white");
    damaged.truncate(damaged.size() - 40);
    // Two kinds of damage: a TIFF signature followed by garbage, with an explicit length because a
    // zero byte lies inside it, and a real stamp that has lost its last 40 bytes.
    for (const QByteArray& bytes : {QByteArray("II*\0garbage", 11), damaged}) {
        CDialogs dialogs;
        dialogs.ExpectMessage("cannot be prepared");
        CTestReport broken;
        broken.EngineOptions.SilentMode = simMessageBoxes;
        EXPECT_FALSE(
            broken.Prepare("<TfrxPictRndView Name='Bad' Width='40' Height='40' " + PictureAttribute(bytes) + "/>"));
        EXPECT_TRUE(dialogs.Messages.value(0).contains("Sheet › Bad\n")) << dialogs.Messages.value(0);
        EXPECT_TRUE(report.PrepareReport()) << "other reports go on";
    }
}

TEST(ReportPictures, ReadACachedPictureUpToItsEndAndMeetDamageWhenLoaded)
{
    const CRegistered registered;
    const QByteArray png = PngOf(QImage(3, 2, QImage::Format_RGB32)), tiff = Stamp("min-is-white");
    TMemoryStream cache(png + tiff + png);
    // The TIFF lies between two PNGs that are 3 pixels wide. Reading starts at its first byte and
    // is told where it ends, so a width of 40 shows that the right picture was taken.
    cache.SetPosition(png.size());
    TPicture picture;
    ASSERT_TRUE(LoadReportPicture(picture, cache, false, png.size() + tiff.size()));
    EXPECT_EQ(picture.GetWidth(), 40);

    // Damaged pixels show while the report is prepared, not at each drawing.
    TLocalizationManager& language = *GetLocalizationManager();
    language.SetLocalizationFromString(UkrainianLcid,
                                       QString::fromUtf8(ReadFileBytes(SourcePath("data/Ukrainian.lng"))));
    const CScopeExit reset([&] { language.SetLocalizationFromString(0, {}); });
    QByteArray damaged = PngOf(QImage(40, 40, QImage::Format_ARGB32));
    // Overwrites 12 bytes of the compressed data, starting past the four letters of IDAT and four
    // bytes more. The length stays the same, so the signature and chunk sizes still hold and the
    // damage lies in the pixel data.
    damaged.replace(damaged.indexOf("IDAT") + 8, 12, QByteArray(12, '\x5A'));
    CTestReport report;
    EXPECT_FALSE(
        report.Prepare("<TfrxPictureView Name='Logo' Width='40' Height='40' " + PictureAttribute(damaged) + "/>"));
    EXPECT_TRUE(report.Errors.value(0).contains("Logo\nЗображення пошкоджено")) << report.Errors.value(0);
}

TEST(RoundedPicture, ShowsTheEntryOfAStampThatIsNotLeftOutInColorTo)
{
    const CRegistered registered;
    for (const QString polarity : {"min-is-white", "min-is-black"})
        for (const int index : {0, 1}) {
            TMemoryStream stamp(Stamp(polarity));
            TfrxPictRndView view;
            ASSERT_TRUE(view.LoadPictureFromStream(stamp));
            view.SetBounds({0, 0, 40, 40});
            view.Color = clLime;
            view.Transparent = true;
            view.TransparentColorIndex = index;
            view.ColorTo = clBlue;
            const QImage image = DrawAlone(view, {40, 40});
            // Entry 0 is paper in min-is-white and entry 1 is paper in min-is-black, so the paper
            // is left out when both conditions hold or both fail. What is left out shows clLime
            // behind it, and the other part is recoloured to ColorTo.
            const bool paperIsLeftOut = (polarity == "min-is-white") == (index == 0);
            const QColor ink = image.pixelColor(20, 20), paper = image.pixelColor(20, 2);
            EXPECT_EQ(paperIsLeftOut ? paper : ink, Qt::green) << polarity << index;
            EXPECT_EQ(paperIsLeftOut ? ink : paper, Qt::blue) << polarity << index;
        }
}

TEST(RoundedPicture, PlacesThePictureByItsMethodAndCentre)
{
    const CRegistered registered;
    // The unit is left undefined, so the file brings no resolution and the view's Resolution
    // property decides.
    const QByteArray undefined =
        OutputOf("convert", {"-size", "200x100", "xc:white", "-density", "300", "-units", "Undefined", "tif:-"});
    // For the 200 by 100 picture in a square of 100: shown whole it is 50 high, so centring leaves
    // 25 above and below; filling keeps it 200 wide, 50 over on either side; at 600 dpi it
    // measures 200 * 96 / 600 = 32 by 16.
    const struct {
        TfrxPictStretchMethod Method;
        int Resolution;
        bool Center;
        TRect Expected;
    } cases[] = {
        {fpsmKeepAspectShowAll, 600, true, {0, 25, 100, 75}},
        {fpsmKeepAspectFillAll, 600, true, {-50, 0, 150, 100}},
        {fpsmFixedResolution, 600, false, {0, 0, 32, 16}},
        // Without a resolution of its own the picture is shown whole.
        {fpsmFixedResolution, 0, false, {0, 0, 100, 50}},
    };
    for (const auto& [method, resolution, center, expected] : cases) {
        TMemoryStream picture(undefined);
        TfrxPictRndView view;
        ASSERT_TRUE(view.LoadPictureFromStream(picture));
        view.SetBounds({0, 0, 100, 100});
        view.StretchMethod = method;
        view.Resolution = resolution;
        view.Center = center;
        DrawAlone(view, {100, 100});
        EXPECT_EQ(view.GetPictureRect(), expected) << method << ' ' << resolution << ' ' << center;
    }
}

TEST(RoundedPicture, FramesItselfMirrorsACentredGradientAndWritesOnlyWhatDiffers)
{
    const CRegistered registered;
    TfrxPictRndView view;
    view.SetBounds({10, 10, 100, 100});
    view.DrawRndFrame = true;
    view.Frame.Color = clBlue;
    view.Frame.Width = 2;
    QImage image = DrawAlone(view, {120, 120});
    // No radius is set, so the corner at 10,10 is framed as well; 110 is the right edge, 10 + 100.
    for (const QPoint side : {QPoint(10, 10), QPoint(110, 60), QPoint(60, 10)})
        EXPECT_EQ(image.pixelColor(side), Qt::blue) << side.x() << ',' << side.y();
    EXPECT_EQ(image.pixelColor(60, 60), Qt::white);

    TfrxPictRndView gradient;
    gradient.SetBounds({0, 0, 255, 255});
    gradient.GradientKind = gkVertCenter;
    gradient.Color = clRed;
    gradient.ColorTo = clBlue;
    image = DrawAlone(gradient, {256, 256});
    // The first band of 256 rows is empty, so the edge shows the second step.
    EXPECT_EQ(image.pixel(0, 0), qRgb(254, 0, 1));
    // gkVertCenter runs from Color at the edge to ColorTo in the middle, hence almost pure blue at
    // row 128.
    EXPECT_EQ(image.pixel(128, 128), qRgb(1, 0, 254));

    EXPECT_EQ(TfrxPictRndView().Diff(TfrxPictRndView()), "");
    CTestReport report;
    report.Load("<TfrxReport><TfrxReportPage><TfrxPictRndView Name='Stamp' Resolution='300' ColorTo='255'/>"
                "</TfrxReportPage></TfrxReport>");
    // Carries the same name as the loaded view, so the name drops out of the difference.
    TfrxPictRndView named;
    named.Name = "Stamp";
    EXPECT_EQ(report.FindObject("Stamp")->Diff(named), R"( Resolution="300" ColorTo="255")");
}

TEST(ReportPictureObjects, ScriptsReadTheirPublishedPropertiesAndNoOthers)
{
    const CRegistered registered;
    CTestReport report;
    ASSERT_TRUE(report.Prepare("<TfrxPictRndView Name='Stamp' Width='50' Height='50' Resolution='300'/>"
                               "<TfrxQRCodeView Name='Code' Left='60' Width='50' Height='50' Text='Привіт'/>"
                               "<TfrxMemoView Top='60' Width='600' Height='20' Text='[Readout]'/>",
                               "function Readout: String;\n"
                               "begin\n"
                               "  Result := IntToStr(Stamp.StretchMethod) + ' ' + IntToStr(Stamp.Resolution) + ' ' +\n"
                               "    IntToStr(Stamp.PictureResolution) + ' ' + Code.Text + '.'\n"
                               "end;\n"
                               "begin end."))
        << report.Errors.join('\n');
    // The default stretch method is written as 1, and with no picture loaded PictureResolution is
    // 0.
    EXPECT_THAT(PdfPageTexts(report.ToPdf()), ElementsAre("1 300 0 Привіт."));

    // The QR code's module publishes its text alone, and the resolution read from the picture cannot be written.
    for (const char* script :
         {"begin Stamp.PictureResolution := 5 end.", "begin Code.ErrorCorrectionLevel := 1 end."}) {
        CTestReport refused;
        EXPECT_FALSE(refused.Prepare("<TfrxPictRndView Name='Stamp' Width='50' Height='50'/>"
                                     "<TfrxQRCodeView Name='Code' Left='60' Width='50' Height='50'/>",
                                     script))
            << script;
    }
}
