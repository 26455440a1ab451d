#pragma once

#include "params/ParamDescription.h"
#include "params/ParamEditorHost.h"
#include "platform/runtime/ScopeExit.h"

#include <QList>
#include <QRect>
#include <memory>
#include <optional>

struct CParamEditorFreeSpace;
class TStringList;

/// The letters of a description's key "sp" that concern every editor.
enum TParamFlag : char {
    pfReadOnly = 'r',
    pfHidden = 'i',
    pfDontStore = 'o',
    pfRequired = 'u',
    pfKeepsPlace = 'v', ///< in the layout, while hidden
    pfStartsRow = 'f',
    pfEndsRow = 'l',
    pfSeparator = 's',
    pfCaptionAbove = 'c',
    pfNoSqlWhileHidden = 'p',
    pfSqlWhileHidden = 'P',
    pfBound = 'b', ///< sent as a query parameter
    pfLikePattern = 'w',
    pfCyrillic = 't', ///< Latin look-alikes become Cyrillic letters
    pfTrimmed = 'q',
    pfUnquoted = 'z',
};

enum TDisplayTextKind { dtkValue = 2, dtkIndex = 4 };

/// One parameter of a panel: its settings, the controls that edit it, and its value as a variant, as stored text and
/// as SQL. A value is Null while the parameter is empty, and Unassigned for an editor that cannot have one.
class CCustomParamEditor {
public:
    /// A width that reaches the panel's right edge.
    static constexpr int FullWidth = 65535;

    /// A prototype has no owner.
    explicit CCustomParamEditor(CParamEditorHost* owner);
    CCustomParamEditor(const CCustomParamEditor&) = delete;
    CCustomParamEditor& operator=(const CCustomParamEditor&) = delete;
    virtual ~CCustomParamEditor();

    bool Accepts(const ParamDescription& description) { return LoadDescription(description, true); }
    std::unique_ptr<CCustomParamEditor> CreateInstance(CParamEditorHost* owner) const;
    /// False when the description is not for this class. Otherwise, unless `acceptOnly`, builds the editor from it.
    bool LoadDescription(const ParamDescription& description, bool acceptOnly = false);
    /// The same for a description as it is written, for example "p t: i ini: 5".
    bool LoadDescriptionText(const QString& text, int languageId);

    const QString& GetName() const { return Name; }
    const QString& GetCaption() const { return Caption; }
    bool HasFlag(char letter) const { return Flags.contains(QLatin1Char(letter)); }
    /// Caption lines and separators have no value.
    virtual bool IsDecoration() const { return false; }
    void SetVisible(bool visible);
    /// The control that holds the value; null when there is no single one.
    virtual QWidget* GetControl() const { return nullptr; }
    const QList<QWidget*>& Controls() const { return FControls; }

    virtual Variant GetValue() const = 0;
    /// Runs no handler.
    virtual void SetValue(const Variant& value) = 0;
    /// What a required parameter holds for want of anything else.
    virtual Variant GetDefaultValue() const { return {}; }
    /// Sets the description's initial value.
    virtual void SetDefault();
    /// Null, or the default value when one is required.
    void ResetValue();
    bool IsEmpty() const { return GetValue().IsEmpty(); }
    bool IsValid() const;

    /// The form in which the value is stored.
    virtual QString GetValueText() const;
    virtual QString GetDisplayText(TDisplayTextKind) const { return {}; }
    bool IsDefault() const { return GetValueText() == InitText; }
    virtual bool ValueTextIs(const QString& text) const { return IsDecoration() || GetValueText() == text; }
    /// Whether storing the value would leave that stored text as it is.
    bool SameValueText(QString text) const;

    virtual QString GetSqlText() const;
    /// Puts the SQL text in place of the characters from `start` up to `end` and returns the position behind it.
    /// Raises for a value that is not valid.
    qsizetype SubstituteSql(QString& sql, qsizetype start, qsizetype end) const;

    /// For the panel's functions; names are in any case. A written property shows at the next `ApplyState`.
    virtual Variant GetProperty(const QString& name) const;
    virtual void SetProperty(const QString& name, const Variant& value);
    virtual Variant CallMethod(const QString& name, const Variant& arguments);

    void DoEnter() { FChanged = false; }
    void DoChange();
    void DoExit();
    void DoRead() { RunHandler(OnReadHandler); }

    virtual void AddToHistory() {}
    virtual void SaveHistory(const QString& /*prefix*/, TStringList& /*history*/) const {}
    virtual void LoadHistory(const QString& /*prefix*/, const TStringList& /*history*/) {}

    /// Brings the controls in line with the settings, and works out `MinSize` and `MaxSize`.
    virtual void ApplyState();
    /// Takes a cell and puts the controls into it.
    virtual void Arrange(CParamEditorFreeSpace& space, bool isLast);
    bool IsPlacementChanged() const { return FPlaced != Placement(); }
    bool IsOutOfLayout() const { return !Visible && !HasFlag(pfKeepsPlace); }

    QString Name, Caption, Flags, InitText, Hint, FontName;
    QString OnChangeHandler, OnChangeDoneHandler, OnReadHandler;
    ParamDataType DataType = PDT_String;
    int Order = 0;
    int FontSize = 0;
    /// Of the value control: 0 leaves it to the editor, a negative one is a least width.
    int Width = 0;
    int VisibilitySwitchCount = 0;
    bool ReadOnly = false;
    bool Visible = true;
    bool DontStore = false;
    bool HistoryEnabled = true;
    QSize MinSize{0, 0}, MaxSize{0, 0};
    QRect CellRect;

protected:
    virtual std::unique_ptr<CCustomParamEditor> NewInstance(CParamEditorHost* owner) const = 0;
    /// Whether this class edits the parameter; `Flags` and `DataType` have been read.
    virtual bool Suits(const ParamDescription& description) const = 0;
    /// Reads the class's own keys and makes its controls.
    virtual void Build(const ParamDescription& description) = 0;
    /// The value that goes into SQL.
    virtual Variant GetSqlValue() const { return GetValue(); }

    /// A control on the panel that lives as long as the editor, named after the parameter.
    template <class Control>
    Control* AddControl(const QString& nameSuffix = {})
    {
        auto* control = new Control(Panel().ControlParent());
        control->setObjectName(Name + nameSuffix);
        FControls.append(control);
        return control;
    }

    /// For a control that is typed into: the change is done when the control is left.
    template <class Control>
    void ConnectTyping(Control* control)
    {
        ChangeDoneOnChange = false;
        control->OnEnter = [this] { DoEnter(); };
        control->OnChange = [this] { DoChange(); };
        control->OnExit = [this] { DoExit(); };
    }

    /// Until the scope is left, changes of the controls are the editor's own and run no handler.
    [[nodiscard]] CScopedValue<bool> Silently() { return {FUpdating, true}; }
    bool IsUpdating() const { return FUpdating; }
    /// Shows or hides the editors that follow, as this one's value says.
    void DoVisibilitySwitch();
    bool IsEffectivelyReadOnly() const { return Panel().GetReadOnly() || ReadOnly; }
    Variant EvaluateExpression(const QString& text) { return Panel().Evaluate(text); }
    /// What stands between the square brackets of an initial value that is an expression.
    std::optional<QString> InitExpression() const;

    /// When false, the "onchd" function waits until the control is left.
    bool ChangeDoneOnChange = true;
    const int RowGap;

private:
    struct CPlacement {
        QSize MinSize, MaxSize;
        bool Visible = false;
        bool operator==(const CPlacement&) const = default;
    };

    CParamEditorHost& Panel() const;
    void ReadSettings(const ParamDescription& description);
    void RunHandler(const QString& handler);
    /// With look-alikes replaced and trimmed, as far as the flags ask for it.
    QString Tidied(QString text) const;
    QString SqlLiteralOf(const Variant& value) const;
    [[noreturn]] void FailProperty(const QString& name) const;
    QSize GetMaxSize() const { return Width < 0 ? QSize(FullWidth, MaxSize.height()) : MaxSize; }
    CPlacement Placement() const { return {MinSize, GetMaxSize(), Visible}; }
    void FindPlace(CParamEditorFreeSpace& space);

    CParamEditorHost* const FOwner;
    QList<QWidget*> FControls;
    CPlacement FPlaced;
    /// Since the control was entered.
    bool FChanged = false;
    bool FUpdating = false;
};

/// Gives an editor class its `NewInstance`.
template <class Editor, class Base>
class CConcreteParamEditor : public Base {
public:
    using Base::Base;

protected:
    std::unique_ptr<CCustomParamEditor> NewInstance(CParamEditorHost* owner) const override
    {
        return std::make_unique<Editor>(owner);
    }
};
