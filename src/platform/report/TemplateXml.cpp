/*
 * Reads a template from XML into a report, and writes prepared pages as such a template. Reading
 * walks the XML once and recurses: an element whose name is a property sets it, and one whose name
 * is a registered class becomes a child object. Errors gain the property's name on the way up and
 * the position at the outermost level. Writing turns each prepared page into a page object with
 * its views directly on it, without bands.
 */
#include "platform/report/TemplateXml.h"

#include "platform/report/ObjectList.h"
#include "platform/report/model/Bands.h"
#include "platform/report/model/Gzip.h"
#include "platform/runtime/Text.h"

#include <QSet>
#include <QXmlStreamReader>

namespace {

// The limit handed to Gunzip for packed templates, 64 × 1,048,576 = 67,108,864.
constexpr qsizetype LargestTemplate = 64 << 20;

/// An element's text without the blank lines around it and the indent that all its lines share.
QString Dedent(const QString& text)
{
    QStringList lines = SplitLines(TrimRight(text));
    while (!lines.isEmpty() && Trim(lines.front()).isEmpty())
        lines.removeFirst();
    // Starts at an upper bound and shrinks to the least indented line that has text. Lines
    // indented by 4 and 6 both lose 4, so the second keeps 2; blank lines do not count.
    qsizetype indent = text.size();
    for (const QString& line : lines)
        if (const QString content = TrimLeft(line); !content.isEmpty())
            indent = std::min(indent, line.size() - content.size());
    for (QString& line : lines)
        line.remove(0, indent);
    return lines.join('\n');
}

class CTemplateReader {
public:
    explicit CTemplateReader(const QByteArray& xml) : FXml(xml) {}

    void Read(TfrxComponent& report)
    {
        try {
            ReadRoot(report);
        } catch (const Exception& error) {
            throw EReportError(
                TranslateMessage("The template cannot be read: %1").arg(error.Message) + ' ' +
                TranslateMessage("(line %1, column %2)").arg(FXml.lineNumber()).arg(FXml.columnNumber()));
        }
    }

private:
    void ReadRoot(TfrxComponent& report)
    {
        if (FXml.readNextStartElement()) {
            if (!SameText(FXml.name(), report.ClassName()))
                throw EReportError(TranslateMessage("The outermost element must be %1").arg(report.ClassName()));
            ReadObject(report);
        }
        // Reading on to the end brings out faults that follow the root element.
        while (!FXml.atEnd())
            FXml.readNext();
        // Malformed XML makes readNextStartElement return false, which ends the loops in
        // ReadObject as quietly as a closing tag does. Without this check a broken template would
        // pass as a shorter one.
        if (FXml.hasError())
            throw EReportError(FXml.errorString());
    }

    /// Each class accepts only certain children, which keeps the recursion shallow.
    void ReadObject(TfrxComponent& object)
    {
        const TfrxClass& objectClass = object.GetClass();
        // Unknown attributes are ignored, while an unknown child element raises an error.
        for (const QXmlStreamAttribute& attribute : FXml.attributes())
            if (const CProperty* property = objectClass.FindProperty(attribute.name()))
                SetProperty(object, *property, attribute.value().toString());
        if (object.GetParent())
            ClaimName(object.Name);

        while (FXml.readNextStartElement()) {
            // A property takes precedence over a class of the same name. A class without Create
            // cannot be made from a template and counts as unknown.
            if (const CProperty* property = objectClass.FindProperty(FXml.name()))
                SetProperty(object, *property, Dedent(FXml.readElementText()));
            else if (const TfrxClass* childClass = FindReportClass(FXml.name()); childClass && childClass->Create)
                ReadObject(object.AddObject(childClass->Create()));
            else
                throw EReportError(TranslateMessage("Unknown class \"%1\"").arg(FXml.name()));
        }
    }

    static void SetProperty(TfrxComponent& object, const CProperty& property, const QString& text)
    {
        try {
            // A property without a setter is skipped without an error.
            if (property.Set)
                property.Set(object, property.Parse(text));
        } catch (const Exception& error) {
            throw EReportError(property.Name + ": " + error.Message);
        }
    }

    void ClaimName(const QString& name)
    {
        // Names are compared without regard to case; unnamed objects may repeat.
        if (!name.isEmpty() && FNames.contains(name.toUpper()))
            throw EReportError(TranslateMessage("Two objects are named \"%1\"").arg(name));
        FNames.insert(name.toUpper());
    }

    QXmlStreamReader FXml;
    QSet<QString> FNames;
};

QString ElementOf(const TfrxComponent& object)
{
    QString children;
    for (const auto& child : object.GetObjects())
        children += ElementOf(*child);
    // Only what differs from a newly created object of the same class is written, so the class
    // must have Create.
    const QString start = '<' + object.ClassName() + object.Diff(*object.GetClass().Create());
    return children.isEmpty() ? start + "/>\n" : start + ">\n" + children + "</" + object.ClassName() + ">\n";
}

QString ElementOf(const CPreparedPage& prepared)
{
    TfrxReportPage page;
    page.PaperWidth = prepared.Size.width() / UnitsPerMillimetre;
    page.PaperHeight = prepared.Size.height() / UnitsPerMillimetre;
    // The views already count from the corner of the sheet, so margins would shift them a second
    // time.
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    for (const CPreparedBand& band : prepared.Bands)
        for (const auto& view : band.Objects)
            static_cast<TfrxView&>(page.AddObject(CloneOf(*view))).Align = baNone;
    // One template object printed for several rows gives several views of the same name, which
    // ClaimName would refuse on reading.
    for (TfrxComponent* object : page.GetAllObjects())
        object->Name.clear();
    return ElementOf(page);
}

} // namespace

void ReadTemplate(const QByteArray& bytes, TfrxComponent& report)
{
    CTemplateReader(IsGzip(bytes) ? Gunzip(bytes, LargestTemplate) : bytes).Read(report);
}

QByteArray WritePreparedPages(const TfrxPreviewPages& pages)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n";
    for (const CPreparedPage& page : pages)
        xml += ElementOf(page).toUtf8();
    return Gzip(xml + "</TfrxReport>\n");
}
