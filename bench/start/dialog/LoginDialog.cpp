// The plainest login dialog that Qt makes: a label, a combo box, two line edits and two buttons. It prints "painted"
// once it has been painted.

#include "../Painted.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CLoginDialog : public QDialog {
public:
    CLoginDialog()
    {
        auto* layout = new QFormLayout(this);
        layout->addRow(new QLabel("Підключення до бази даних"));
        auto* database = new QComboBox;
        database->addItem("morvek");
        layout->addRow("База даних", database);
        layout->addRow("Користувач", new QLineEdit);
        auto* password = new QLineEdit;
        password->setEchoMode(QLineEdit::Password);
        layout->addRow("Пароль", password);
        auto* buttons = new QDialogButtonBox;
        buttons->addButton("Підключитись", QDialogButtonBox::AcceptRole);
        buttons->addButton("Скасувати", QDialogButtonBox::RejectRole);
        layout->addRow(buttons);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        ReportPaintedAndExit();
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    CLoginDialog dialog;
    return dialog.exec();
}
