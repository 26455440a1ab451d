#pragma once

#include "app/queries/editors/SelectParamEditor.h"

#include <vector>

/// The choice of something that belongs to an organisation. With "restricted: 1", an operator who may not query all
/// organisations gets SQL only for what belongs to the own one or its branches, whatever value was stored.
class CRestrictedSelectParamEditor : public CCustomSelectParamEditor {
public:
    using CCustomSelectParamEditor::CCustomSelectParamEditor;

    QString GetSqlText() const override;

    bool Restricted = false;

protected:
    void Build(const ParamDescription& description) override;
    bool RestrictsOperator() const;

    /// `DB_NULL_INT` when there is nothing with that id.
    virtual int OrganisationOf(int id) const = 0;
    virtual std::vector<int> OrganisationsOf(const QString& name) const = 0;
    virtual QString Refusal() const = 0;

private:
    bool IsAllowed(const QString& sqlText) const;
};

/// An executor organisation, flag "E".
class CExecutorSelectParamEditor
    : public CConcreteParamEditor<CExecutorSelectParamEditor, CRestrictedSelectParamEditor> {
public:
    using CConcreteParamEditor<CExecutorSelectParamEditor, CRestrictedSelectParamEditor>::CConcreteParamEditor;

protected:
    bool Suits(const ParamDescription& description) const override;
    std::optional<CSelectValue> Select() override;
    QString GetDefaultValueText() const override;
    int OrganisationOf(int id) const override { return id; }
    std::vector<int> OrganisationsOf(const QString& name) const override;
    QString Refusal() const override;
};

/// An operator, flag "U".
class CUserSelectParamEditor : public CConcreteParamEditor<CUserSelectParamEditor, CRestrictedSelectParamEditor> {
public:
    using CConcreteParamEditor<CUserSelectParamEditor, CRestrictedSelectParamEditor>::CConcreteParamEditor;

protected:
    bool Suits(const ParamDescription& description) const override;
    std::optional<CSelectValue> Select() override;
    QString GetDefaultValueText() const override;
    int OrganisationOf(int id) const override;
    std::vector<int> OrganisationsOf(const QString& name) const override;
    QString Refusal() const override;
};
