#pragma once

#include "CustomForms/CustomSearchFrm.h"
#include "platform/runtime/StringList.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

/// Picks one line of a list, which a typed filter narrows to the lines that hold all its words.
/// Afterwards GetModalResult() tells whether the operator confirmed (`mrOk`) or cancelled.
class TStringsChooseForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TStringsChooseForm(QWidget* owner = nullptr);

    /// The chosen line's position in `list`; `initialIndex` when cancelled.
    int Choose(const QStringList& list, const QString& caption, int initialIndex = -1,
               const QString& initialFilter = {});
    /// Shows `list`, or `optionList` while the check box is ticked; `option` is the box's state before and after.
    /// Returns the object of the chosen line; `initialIndex`, the object to preselect, when cancelled.
    int ChooseWithOption(const TStringList& list, const QString& optionCaption, const TStringList& optionList,
                         bool& option, int initialIndex = -1, const QString& initialFilter = {});

protected:
    bool FormKeyDown(QKeyEvent& key) override;

private:
    int Run(int initialIndex, const QString& initialFilter);
    void FillList(int preferredObject);
    int CurrentObject(int fallback) const;

    TStringList FList;
    TStringList FOptionList;
    QLineEdit* const FilterEdit;
    QListWidget* const StringsList;
    QCheckBox* const OptionChk;
    QPushButton* const BtnOk;
    QPushButton* const BtnCancel;
};
