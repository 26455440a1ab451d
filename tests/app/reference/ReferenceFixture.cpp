#include "ReferenceFixture.h"

#include <QComboBox>
#include <QTreeWidget>

void CReferenceTest::ExpectFirmChoice(const QString& shortName)
{
    Dialogs.Expect("SelectOwnedFirmForm", [shortName](QDialog& chooser) {
        auto* tree = Find<QTreeWidget>(&chooser, "TreeView");
        tree->setCurrentItem(tree->findItems(shortName, Qt::MatchContains | Qt::MatchRecursive).value(0));
        Press(tree, Qt::Key_Return, Qt::ControlModifier);
    });
}

void CReferenceTest::ExpectUserChoice(const QString& search)
{
    Dialogs.Expect("SelectUserForm", [search](QDialog& chooser) {
        Enter(chooser, "EditStr", search);
        Press(&chooser, Qt::Key_Return);
        Press(&chooser, Qt::Key_Return, Qt::ControlModifier);
    });
}

void CReferenceTest::ExpectRefusal(QDialog& card, const QString& message, const QString& focused)
{
    const qsizetype before = Dialogs.Messages.size();
    Dialogs.ExpectMessage(message);
    ClickButton(card, "BtnOk");
    EXPECT_EQ(Dialogs.Messages.size(), before + 1) << message;
    EXPECT_TRUE(card.isVisible()) << message;
    EXPECT_TRUE(focused.isEmpty() || HasFocus(Find(&card, focused))) << message;
}

QString TextOf(const QWidget& form, const QString& control)
{
    const QWidget* found = Find(&form, control);
    return found->property(qobject_cast<const QComboBox*>(found) ? "currentText" : "text").toString();
}

void Enter(QWidget& form, const QString& control, const QString& text)
{
    Retype(Find(&form, control), text);
}

bool IsShown(const QWidget& form, const QString& control)
{
    return Find(&form, control)->isVisibleTo(&form);
}

QString Listed(const QWidget& form, const QString& field)
{
    const TDataSet* rows = form.findChild<TDBGridExt*>()->GetActiveDataSet();
    return rows ? FieldTexts(*rows, field) : QString();
}

QString SqlList(const QString& query)
{
    return SqlRows(query).join(',');
}
