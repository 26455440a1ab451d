/*
 * Keeps one list, shared by the whole program, of the classes that can be found by name.
 * Registering and unregistering change it in place, and lookups walk it from the front. It holds
 * bare pointers, so a class must live as long as it is registered.
 */
#include "platform/report/ObjectList.h"

#include "platform/report/model/Bands.h"
#include "platform/report/objects/ChartView.h"
#include "platform/report/objects/MemoView.h"
#include "platform/report/objects/PictureView.h"
#include "platform/report/objects/RichView.h"
#include "platform/runtime/Text.h"

namespace {

std::vector<const TfrxClass*>& Classes()
{
    // Built on the first call, so that static objects elsewhere may register classes before main,
    // in whatever order they are constructed.
    static std::vector<const TfrxClass*> classes = {
        &TfrxReportPage::Class(), &TfrxReportTitle::Class(), &TfrxReportSummary::Class(), &TfrxPageHeader::Class(),
        &TfrxPageFooter::Class(), &TfrxHeader::Class(),      &TfrxFooter::Class(),        &TfrxMasterData::Class(),
        &TfrxChild::Class(),      &TfrxMemoView::Class(),    &TfrxLineView::Class(),      &TfrxPictureView::Class(),
        &TfrxChartView::Class(),  &TfrxSeriesItem::Class()};
    return classes;
}

} // namespace

void RegisterReportClass(const TfrxClass& objectClass)
{
    // Removing first keeps a class from being listed twice; registering it again moves it to the
    // end.
    UnregisterReportClass(objectClass);
    Classes().push_back(&objectClass);
}

void UnregisterReportClass(const TfrxClass& objectClass)
{
    std::erase(Classes(), &objectClass);
}

const TfrxClass* FindReportClass(QStringView name)
{
    for (const TfrxClass* objectClass : Classes())
        if (SameText(objectClass->Name, name))
            return objectClass;
    return nullptr;
}

const std::vector<const TfrxClass*>& RegisteredReportClasses()
{
    return Classes();
}

TfrxRichObject::TfrxRichObject()
{
    RegisterReportClass(TfrxRichView::Class());
}
