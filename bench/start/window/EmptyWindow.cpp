// An empty Qt window that prints "painted" once it has been painted.

#include "../Painted.h"

#include <QApplication>
#include <QWidget>

namespace {

class CEmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { ReportPaintedAndExit(); }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    CEmptyWindow window;
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
