#include "platform/ui/DialogFit.h"
#include "support/input/Input.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(DialogFit, ADialogLargerThanTheScreenIsCutToItAndBroughtBackOntoIt)
{
    KeepStandardDialogsOnScreen();
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QDialog plain;
    new QLineEdit(&plain);
    (new QVBoxLayout(&plain))->addWidget(plain.findChild<QLineEdit*>());
    for (QDialog* dialog : {static_cast<QDialog*>(&files), &plain}) {
        const QRect desktop = DesktopBelowTitleBar(*dialog);
        dialog->setGeometry(QRect(desktop.center(), desktop.size() * 2));
        dialog->show();
        Idle();
        const QRect bounds = dialog->geometry();
        EXPECT_LE(bounds.width(), desktop.width()) << dialog->metaObject()->className();
        EXPECT_LE(bounds.height(), desktop.height()) << dialog->metaObject()->className();
        EXPECT_LT(bounds.top(), desktop.center().y()) << "moved back so that its buttons are on the screen";
        EXPECT_LT(bounds.left(), desktop.center().x());
        EXPECT_GE(dialog->width(), dialog->minimumWidth());
        dialog->hide();
    }
}

TEST(DialogFit, ADialogThatFitsKeepsItsPlace)
{
    KeepStandardDialogsOnScreen();
    QDialog dialog;
    const QRect place(40, 60, 200, 120);
    dialog.setGeometry(place);
    dialog.show();
    Idle();
    EXPECT_EQ(dialog.geometry(), place);
}
