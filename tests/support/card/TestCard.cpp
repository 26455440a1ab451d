/*
 * Drives the document card through its widgets, found by name, with key presses, pastes and
 * clicks. RunCard opens the card and hands it to the test's answer; the other functions are the
 * steps such an answer is made of. Where a click brings up a further dialog or message, its reply
 * is registered with CDialogs beforehand, because by the time the click returns the dialog has
 * come and gone.
 */
#include "support/card/TestCard.h"

#include "Common/controls/ControlUtils.h"
#include "Controls/date/DateExt.h"

#include <QComboBox>
#include <QTabWidget>

CCardRun RunCard(CDialogs& dialogs, int dc_id, DocumentEditMode mode, const TCardAnswer& answer, int eDocKind)
{
    dialogs.Expect<TInfoDocumentForm>(answer);
    TInfoDocumentForm card;
    card.SetPlacementSaving(true);
    // Runs the whole answer before it returns, so the members read below hold what the card left
    // behind.
    const DocumentCardResult result = card.ShowDocument(dc_id, mode, eDocKind);
    return {result, card.SavedDocumentId, card.AfterActions};
}

void Enter(QWidget& root, const QString& name, const QString& text)
{
    QWidget* control = Find(&root, name);
    // A date field has its content selected and replaced by a paste in one go, where other
    // controls are retyped.
    if (!text.isEmpty())
        return qobject_cast<TDateExt*>(control) ? (Press(control, Qt::Key_A, Qt::ControlModifier), Paste(control, text))
                                                : Retype(control, text);
    Press(control, Qt::Key_A, Qt::ControlModifier);
    Press(control, Qt::Key_Delete);
}

QString TextOf(const QWidget& root, const QString& name)
{
    const QWidget* control = Find(&root, name);
    // An invalid value means that the control lacks the property, so the next is tried: a combo
    // box has "currentText", a memo "plainText". An empty text is still valid and is returned.
    for (const char* property : {"text", "currentText", "plainText"}) {
        if (const QVariant text = control->property(property); text.isValid())
            return text.toString();
    }
    throw std::runtime_error("shows no text: " + name.toStdString());
}

bool IsOffered(const QWidget& root, const QString& name)
{
    Idle();
    // Climbs from the control to its window. A tab page is hidden merely by another being in
    // front, so for a page the visibility of its tab counts; for anything else isHidden() tells
    // whether it was hidden itself, whatever its parents are.
    for (QWidget* control = Find(&root, name); !control->isWindow(); control = control->parentWidget()) {
        const QTabWidget* pages = PageControlOf(control);
        if (pages ? !pages->isTabVisible(pages->indexOf(control)) : control->isHidden())
            return false;
    }
    return true;
}

void TurnTo(QWidget& root, const QString& page)
{
    ClickTab(Find(&root, page));
}

void FillCompany(QWidget& card, const QString& name)
{
    // The search starts at the page in front, so a field of the same name on another page is left
    // alone.
    QWidget& page = *Find<QTabWidget>(&card, "CustomerPages")->currentWidget();
    const std::pair<const char*, QString> fields[] = {{"CustNameEdit", name},
                                                      {"CustAddrEdit", "м. Київ"},
                                                      {"CustCodeEdit", "12345678"},
                                                      {"CustTaxPayerCombo", "платник"},
                                                      {"CustPersonFullEdit", "директора Іваненка"},
                                                      {"CustPersonNameEdit", "Іваненко"},
                                                      {"CustPersonPostEdit", "Директор"},
                                                      {"CustAuthorizationCombo", "Статуту"},
                                                      {"CustBankAccountNumberEdit", "26001"},
                                                      {"CustBankCodeEdit", "390101"}};
    for (const auto& [field, text] : fields)
        Enter(page, field, text);
}

void FillContract(QWidget& card, CDialogs& dialogs)
{
    Enter(card, "DocTermDaysEdit", "30");
    dialogs.ExpectChoice("390101");
    ClickButton(card, "OFBankAccountSelectBtn");
    dialogs.ExpectChoice("Бондаренко");
    ClickButton(card, "OrderSelBtn");
    FillCompany(card, "ТОВ Ромашка");
    Enter(card, "PriceEdit", "1000");
}

void SaveNewContract(QWidget& card, CDialogs& dialogs, const QString& button)
{
    dialogs.ExpectMessage("Перевірте правильність заповнення усіх полів.", IDYES);
    // The text stops short of the number, which differs from one contract to the next.
    dialogs.ExpectMessage("Новий договір зареєстровано за номером ");
    ClickButton(card, button);
}

void AddEDocument(QWidget& card, CDialogs& dialogs, const QString& kind, const QString& number, const QString& file)
{
    TurnTo(card, "EDocsTabSheet");
    dialogs.ExpectFile(file);
    // The handler captures by reference, so it has to run during the click below, while its
    // arguments still exist.
    dialogs.Expect("InfoEDocumentForm", [&](QDialog& dialog) {
        Choose(Find<QComboBox>(&dialog, "EDKindCombo"), kind);
        Enter(dialog, "EDNumberEdit", number);
        Enter(dialog, "EDDatePicker", DateToStr(Date()));
        ClickButton(dialog, "BtnOk");
    });
    ClickButton(card, "AddEDocBtn");
}

void CancelChanges(QWidget& card, CDialogs& dialogs)
{
    // Yes means closing without saving here, so the changes are lost.
    dialogs.ExpectMessage("Зміни не збережено. Закрити картку без збереження?", IDYES);
    ClickButton(card, "BtnCancel");
}
