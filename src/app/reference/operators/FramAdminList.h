#pragma once

#include "CustomForms/FramCustomQry.h"
#include "app/data/Sql.h"

class TComboBoxExt;

/// What the lists of operators and of their actions share.
class TFrameAdminList : public TFrameCustomQry {
    Q_OBJECT

public:
    /// Makes the frame ready for an operator who has logged in.
    virtual void Initialize(TAfterExecuteEvent afterExecute = {});

protected:
    TFrameAdminList(QWidget* parent, const QString& name);

    /// Makes the text the grid's query, and sets those of the parameters that occur in it.
    void InstallQuery(const QString& sql, CSqlParams params);
    /// Raises with the message unless the condition holds.
    static void Require(bool condition, const QString& message);

    /// A drop-down list on its first item, whose changes count as changes of the filter.
    TComboBoxExt* MakeFilterList(const QString& name, const QStringList& items);
    /// The change handler for any other control.
    std::function<void()> ChangeHandler();
    /// The filter's other controls stay where they are while this one is hidden.
    static void KeepPlaceWhenHidden(QWidget* control);

    /// The states of components in the operator's options, under the prefix and the frame's name.
    QString SettingsSection(const QString& prefix) const { return prefix + objectName(); }
    void WriteStates(const QString& prefix, std::initializer_list<QObject*> components) const;
    void ReadStates(const QString& prefix, std::initializer_list<QObject*> components) const;

    /// Ids and flags show as plain numbers.
    void AfterOpenQuery(TDataSet* dataSet) override;
};
