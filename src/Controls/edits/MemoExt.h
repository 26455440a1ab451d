#pragma once

#include "Controls/common/ReadOnlyColors.h"
#include "platform/graphics/Geometry.h"
#include "platform/runtime/Set.h"
#include "platform/ui/ControlEvents.h"

#include <QPlainTextEdit>

enum TMemoExtOption {
    meoAutoVertScroll,  ///< the scroll bar is there only while the text needs it
    meoAutoHorizScroll, ///< the same, unless the text wraps
    meoFullTextInHint,  ///< the hint shows the whole text when it does not fit
};
using TMemoExtOptions = TSet<TMemoExtOption>;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

/// Puts a CR before every LF that has none.
QString TextCorrectCRLF(const QString& text);

/// The multi-line text field. Tab moves on to the next control, and Esc goes to the dialog.
class TMemoExt : public QPlainTextEdit, public CControlEvents, public CReadOnlyColors {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TMemoExt(QWidget* parent = nullptr, const QString& name = {});

    /// Exactly what was set until the text is edited; after that its lines are joined by CR LF.
    QString GetText() const { return FText; }
    /// Fires `OnChange` when the text differs; `MaxLength` does not apply.
    void SetText(const QString& text);
    /// The lines as typed, however they wrap.
    QStringList GetLines() const;
    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    void Clear() { SetText({}); }

    bool GetReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    /// Limits what the user enters, a line break counting as two; 0 is no limit.
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }
    TMemoExtOptions GetOptions() const { return FOptions; }
    void SetOptions(TMemoExtOptions options);
    /// The scroll bars that are always there, unless an option makes them automatic.
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool GetWordWrap() const { return lineWrapMode() != NoWrap; }
    void SetWordWrap(bool wrap);
    /// When false, Enter goes to the dialog and Ctrl+Enter breaks the line.
    bool GetWantReturns() const { return FWantReturns; }
    void SetWantReturns(bool want) { FWantReturns = want; }
    bool GetWantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }

    /// These count the lines as they are shown, and characters as `GetText` gives them after an edit.
    int GetFirstVisibleLine() const;
    void SetFirstVisibleLine(int line);
    /// X is the column, Y the line.
    TPoint PosFromCharIndex(int index) const;
    int CharIndexFromPos(const TPoint& position) const;
    /// In pixels.
    int GetLineHeight() const;

    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    /// The memo asks its layout for room for this many lines, and can shrink to one.
    void SetHeightInLines(int count);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// After every change of the text, by the user or from code.
    TNotifyEvent OnChange;

protected:
    bool LooksReadOnly() const override { return isReadOnly() || !isEnabled(); }
    void UpdateColor() override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool viewportEvent(QEvent* event) override;

private:
    void TextEdited();
    void UpdateScrollBars();
    void InsertWithinLimit(const QString& text);
    int RoomForInput() const;
    int HeightOfLines(int count) const;
    std::vector<int> LineStarts() const;
    void ShowHintAt(QPoint point);

    /// What `GetText` answers, and the document's text that it stands for.
    QString FText, FDocumentText;
    TMemoExtOptions FOptions;
    TScrollStyle FScrollBars = ssNone;
    int FMaxLength = 0;
    int FHeightInLines = 3;
    bool FWantReturns = true;
    bool FSettingText = false;
};
