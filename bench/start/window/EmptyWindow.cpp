// An empty Qt window that prints "painted" once it has been painted.

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class CEmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                std::puts("painted");
                std::fflush(stdout);
                std::_Exit(EXIT_SUCCESS);
            },
            Qt::QueuedConnection);
    }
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
