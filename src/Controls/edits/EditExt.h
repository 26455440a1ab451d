#pragma once

#include "Controls/common/NullValues.h"
#include "Controls/common/ReadOnlyColors.h"
#include "Controls/edits/CustomEdit.h"
#include "Controls/edits/InputFilter.h"
#include "platform/runtime/Set.h"

enum TEditExtOption {
    eeNoEmpty,             ///< the user cannot empty the text
    eeReplaceEmptyWithDef, ///< a field that is left empty gets `DefaultText`
    eeReplaceDefWithEmpty, ///< writing `EmptyAsInteger` or `EmptyAsDouble` empties the text
    eeExitOnEnter,         ///< Enter leaves and re-enters the field
    eeAutoIncPrecision,    ///< more decimals than `AsDoublePrecision` when the value needs them
    eeAutoDecPrecision,    ///< fewer when it needs fewer
    eeFormatIntAsHex,
};
using TEditExtOptions = TSet<TEditExtOption>;

/// The one-line field for texts, counts and amounts.
class TEditExt : public TCustomEdit, public CReadOnlyColors {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TEditExt(QWidget* parent = nullptr, const QString& name = {});

    /// Fires `OnChange` when the text differs; no filter or limit applies.
    void SetText(const QString& newText);
    void Clear() { SetText({}); }
    bool GetReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    /// Limits what the user enters; 0 is no limit.
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }
    TEditInputType GetInputType() const { return FInputType; }
    void SetInputType(TEditInputType type) { FInputType = type; }
    TEditExtOptions GetOptions() const { return FOptions; }
    void SetOptions(TEditExtOptions options) { FOptions = options; }
    QString GetDefaultText() const { return FDefaultText; }
    void SetDefaultText(const QString& defaultText) { FDefaultText = defaultText; }
    int GetAsDoublePrecision() const { return FAsDoublePrecision; }
    void SetAsDoublePrecision(int precision) { FAsDoublePrecision = std::max(0, precision); }

    /// An empty field reads as `DefaultText`; what is no integer reads as `EmptyAsInteger`.
    int GetAsInteger() const;
    void SetAsInteger(int value);
    /// An empty field reads as `DefaultText`, or else as `EmptyAsDouble`; what is no number raises `EConvertError`.
    double GetAsDouble() const;
    void SetAsDouble(double value);
    static QString FormatDouble(double value, int maxLength, int precision, TEditExtOptions options, double emptyValue);

    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    /// Whether the user may turn the text into `candidate`.
    bool CheckString(const QString& candidate) const;
    /// In a field for amounts, "," and "." become the decimal separator.
    void PrepareChar(QChar& character) const;
    void PrepareString(QString& string) const;

    bool DoExit() override;

    int EmptyAsInteger = NullIntValue;
    double EmptyAsDouble = NullDoubleValue;
    /// After every change of the text, by the user or from code.
    TNotifyEvent OnChange;
    /// May change the text that is about to be pasted, or take the paste over.
    std::function<void(QString& text, bool& handled)> OnPaste;

protected:
    void DoType(QChar character) override;
    void DoPaste(const QString& clipboardText) override;
    void DoDelete(int offset) override;
    bool CanClear() const override { return CheckString(GetNewString({})); }
    bool HandleKey(QKeyEvent& key) override;
    bool LooksReadOnly() const override { return isReadOnly() || !isEnabled(); }
    void UpdateColor() override;
    void changeEvent(QEvent* event) override;

private:
    QString TextOnExit() const;

    TEditExtOptions FOptions{eeAutoIncPrecision};
    TEditInputType FInputType = eitString;
    QString FDefaultText;
    int FAsDoublePrecision = 0;
    int FMaxLength = 0;
    bool FSettingText = false;
};
