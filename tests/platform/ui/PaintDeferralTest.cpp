/*
 * Checks that a shown window's first painting can be held back until another window has painted or
 * a longest wait has passed. Test windows add their name to a shared list on first paint, and
 * qWaitFor runs the event loop until the list fills.
 */
#include "platform/ui/PaintDeferral.h"
#include "support/main/Testing.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

/// Notes the order in which windows are first painted.
class CPaintedWindow : public QWidget {
public:
    CPaintedWindow(QStringList& order, const QString& name) : FOrder(order) { setObjectName(name); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!FOrder.contains(objectName()))
            FOrder << objectName();
    }

private:
    QStringList& FOrder;
};

} // namespace

TEST(PaintDeferral, TheWindowBehindIsPaintedAfterTheDialog)
{
    QStringList order;
    CPaintedWindow window(order, "window");
    window.resize(600, 400);
    window.show();
    // The 30-second limit exceeds the 10 seconds waited below, so the dialog's painting has to
    // release the window.
    PaintAfterAnotherWindow(window, std::chrono::seconds(30));
    CPaintedWindow dialog(order, "dialog");
    dialog.setWindowFlags(Qt::Dialog);
    dialog.resize(200, 100);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 10'000));
    EXPECT_EQ(order.join(u' '), "dialog window");
}

TEST(PaintDeferral, AWindowAloneIsPaintedAfterTheLongestWait)
{
    QStringList order;
    CPaintedWindow window(order, "window");
    window.show();
    QElapsedTimer waited;
    // Started before the deferral, so the measured time cannot fall short of its 300 ms.
    waited.start();
    PaintAfterAnotherWindow(window, std::chrono::milliseconds(300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !order.isEmpty(); }, 10'000));
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_TRUE(window.updatesEnabled());
}
