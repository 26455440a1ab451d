// The engine's side of the script: names, events and expressions.

#include "platform/report/engine/Engine.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/engine/ScriptClasses.h"
#include "platform/runtime/Text.h"

// The script belongs to the report, not to this engine, yet the hooks set here capture `this`.
// They are valid only while the engine lives, so the destructor has to take them all off again.
CReportEngine::CReportEngine(TfrxReport& report)
    : FReport(report), FProgress(TranslateMessage("Preparing the report"), report.ShowProgress), FPlace(&report)
{
    FReport.Script.Parent = &FNames;
    // Looks the value up just to learn whether the name exists, so `OnGetValue` can be asked about
    // a name before its value is wanted.
    FReport.Script.OnUnknownName = [this](const QString& name) { return FindValue(name).has_value(); };
    FReport.Script.OnRunLine = [this](TfsPosition) { Tick(); };
}

CReportEngine::~CReportEngine()
{
    FReport.Script.Parent = nullptr;
    FReport.Script.OnUnknownName = nullptr;
    FReport.Script.OnRunLine = nullptr;
}

void CReportEngine::Tick()
{
    // Hooked to `OnRunLine`, so a script that runs long can still be cancelled: `Step` raises
    // `EAbort` from in here.
    if (FReport.OnProgress)
        FReport.OnProgress();
    FProgress.Step(int(FPages.size()));
}

void CReportEngine::PublishNames()
{
    PublishObjects(FNames, FReport);
    FNames.AddMethod("function Get(Name: String): Variant", [this](const QString&, TfsMethodHelper& call) {
        return FindValue(VarToStr(call[0])).value_or(Unassigned());
    });
    TfsClassVariable& engine = FNames.AddClass(ClassName());
    engine.AddProperty("FreeSpace", "Extended", [this](TfsObject&) { return GetFreeSpace(); });
    engine.AddMethod("procedure NewPage", [this](const QString&, TfsMethodHelper&) {
        // Only notes the request; no page is broken while the script is still in the middle of its
        // call.
        FNewPageDue = true;
        return Unassigned();
    });
    FNames.AddObject("Engine", *this);
}

void CReportEngine::StartScript()
{
    FPlace = &FReport;
    // The main block is optional: whatever follows a script's own is ignored.
    FReport.Script.Lines = FReport.ScriptText + "\nbegin end.";
    if (!FReport.Script.Compile())
        throw EReportError(FReport.Script.GetErrorWithPosition());
    RunScript([&] { FReport.Script.Execute(); });
}

void CReportEngine::RunScript(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAbort&) {
        // A cancel passes through unchanged, ahead of the handler that turns errors into
        // `EReportError`.
        throw;
    } catch (const std::exception& error) {
        // The script's text with a position is used only when it begins with the message just
        // caught. Otherwise it may describe another error, and the bare message is raised.
        const QString located = FReport.Script.GetErrorWithPosition();
        throw EReportError(located.startsWith(MessageOf(error)) ? located : MessageOf(error));
    }
}

bool CReportEngine::BeforePrint(TfrxComponent& object)
{
    FPlace = &object;
    if (!object.OnBeforePrint.isEmpty()) {
        const TfsCallable* handler = FReport.Script.FindFunction(object.OnBeforePrint);
        std::vector<Variant> arguments;
        // A handler declared without parameters is called with none.
        if (handler && !handler->GetParams().empty())
            arguments.push_back(object.ToVariant());
        RunScript([&] { FReport.Script.CallFunction(object.OnBeforePrint, arguments); });
    }
    // Read after the event, so a handler can still hide or show the object.
    return object.Visible;
}

std::optional<Variant> CReportEngine::FindField(const QString& expression) const
{
    for (const TfrxDBDataset& dataSet : FReport.DataSets) {
        // If the expression for a field City is `Orders."City"`, an empty field name gives
        // `Orders.""`, and chopping the last quote leaves the prefix `Orders."`. The length test
        // rejects the bare prefix, which itself ends in a quote.
        const QString start = dataSet.FieldExpression({}).chopped(1);
        if (expression.size() > start.size() && expression.startsWith(start, Qt::CaseInsensitive) &&
            expression.endsWith('"'))
            return FReport.GetField(dataSet.UserName, expression.mid(start.size()).chopped(1)).GetValue();
    }
    return std::nullopt;
}

std::optional<Variant> CReportEngine::FindValue(const QString& name) const
{
    // Until an earlier run has counted this copy, `TotalPages` is 0. Counters come before fields,
    // and fields before `OnGetValue`.
    const auto counted = FTotalPages.find(FCopy);
    const std::pair<QStringView, int> counters[] = {
        {u"Page#", GetPageNumber()},
        {u"Line#", FLine},
        {u"Copy#", FCopy},
        {u"TotalPages", counted == FTotalPages.end() ? 0 : counted->second}};
    for (const auto& [counter, value] : counters)
        if (SameText(name, counter))
            return value;
    if (auto field = FindField(name))
        return field;
    Variant value;
    if (FReport.OnGetValue)
        FReport.OnGetValue(name, value);
    // An empty value from `OnGetValue` means an unknown name, whereas a field that was found is
    // returned even when its value is empty.
    return value.IsEmpty() ? std::nullopt : std::optional(value);
}

Variant CReportEngine::Calc(const QString& expression)
{
    // The whole text is first tried as one name, unless the script knows it. `Page#` is answered
    // by `FindValue`; `1 + 2` matches no counter or field and, unless `OnGetValue` supplies a
    // value, goes on to `Calculate`.
    try {
        // A name need not be one that the script's language could spell.
        if (const QString name = Trim(expression); !FReport.Script.Find(name))
            if (auto value = FindValue(name))
                return *value;
        return FReport.Script.Calculate(expression);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        throw EReportError('[' + expression + "]: " + MessageOf(error));
    }
}

QString CReportEngine::DescribePlace() const
{
    QStringList path;
    // Parents are prepended, so the path reads from the root inwards.
    for (const TfrxComponent* object = FPlace; object; object = object->GetParent())
        path.prepend(object->Name.isEmpty() ? object->GetDescription() : object->Name);
    return path.join(" › ");
}
