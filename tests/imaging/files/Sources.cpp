/*
 * Makes the set of pictures that the file tests share, as an uncompressed TIFF and a PNG each. The
 * constructor runs ImageMagick for all of them, and an accessor builds the set on first use. Tests
 * then ask for a TIFF by name, or for the picture that a copy of it should decode to.
 */
#include "imaging/files/Sources.h"

#include "support/main/Testing.h"

namespace {

// The fixed seed gives the same plasma in separate runs of the tool, so the TIFF and the PNG of a
// name start from the same pixels.
const QStringList plasma = {"-size", "97x61", "-seed", "7", "plasma:fractal"};

} // namespace

void Convert(const QStringList& arguments)
{
    OutputOf("convert", arguments);
}

CSources::CSources()
{
    Makers = {
        {"rgb", plasma + QStringList{"-type", "TrueColor"}},
        {"rgba", plasma + QStringList{"(", "-size", "97x61", "gradient:", ")", "-alpha", "off", "-compose",
                                      "CopyOpacity", "-composite", "-type", "TrueColorAlpha"}},
        {"grey", plasma + QStringList{"-colorspace", "Gray"}},
        {"grey4", plasma + QStringList{"-colorspace", "Gray", "-depth", "4"}},
        {"palette", plasma + QStringList{"-colors", "200", "-type", "Palette"}},
        {"palette4", plasma + QStringList{"-colors", "12", "-type", "Palette"}},
        {"bilevel", plasma + QStringList{"-monochrome"}},
        {"grey2", plasma + QStringList{"-colorspace", "Gray"}},
        {"deep", plasma},
        {"cmyk", plasma + QStringList{"-colorspace", "CMYK"}},
        {"min-is-white", plasma + QStringList{"-colorspace", "Gray", "-define", "quantum:polarity=min-is-white"}},
        {"smooth", {"-size", "97x61", "radial-gradient:yellow-navy", "-type", "TrueColor"}},
        {"smooth-grey", {"-size", "97x61", "radial-gradient:", "-colorspace", "Gray"}},
        {"lab", {"-size", "97x61", "radial-gradient:yellow-navy", "-colorspace", "Lab"}},
        {"bilevel-white", plasma + QStringList{"-monochrome", "-define", "quantum:polarity=min-is-white"}},
        {"palette2", plasma + QStringList{"-colors", "4", "-type", "Palette"}},
        {"tiny-rgb", {"-size", "1x1", "xc:#3a7fc1", "-type", "TrueColor"}},
        {"tiny-bilevel", {"-size", "3x2", "pattern:checkerboard", "-monochrome"}},
        {"thin-grey", {"-size", "250x1", "gradient:", "-colorspace", "Gray", "-type", "Grayscale"}},
    };
    for (const auto& [name, maker] : Makers) {
        // The name decides the depth: "bilevel" gives 1 bit, a 4 gives 4, a 2 gives 2 and other
        // names 8. A new name with such a digit would change its depth without notice.
        const char* depth = name.contains("bilevel") ? "1" : name.contains('4') ? "4" : name.contains('2') ? "2" : "8";
        // "deep" overrides the depth found above with 16 bits.
        Convert(maker + QStringList{"-depth", name == "deep" ? "16" : depth, "-compress", "None", Tiff(name)});
        Convert(maker + QStringList{"-depth", "8", "PNG32:" + Folder.filePath(name + ".png")});
    }
}

QString CSources::Tiff(const QString& name) const
{
    return Folder.filePath(name + ".tif");
}

CRgbaPicture CSources::Expected(const QString& name, const QString& copy) const
{
    // For "rgba" the standard is the PNG made beside the TIFF, whatever the copy; other names are
    // judged from the copy itself.
    return name == "rgba" ? JudgePng(Folder.filePath(name + ".png")) : JudgeTiff(copy);
}

const CSources& Sources()
{
    // A local static is built once, at the first call, so the pictures are made only if a test
    // needs them and then stay for the whole run.
    static const CSources sources;
    return sources;
}
