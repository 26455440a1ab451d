#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class CCustomParamEditor;
class TStringList;

/// The editors of a panel in display order, each with the description text that it was made from.
class CParamEditorCollection {
public:
    CParamEditorCollection();
    ~CParamEditorCollection();

    /// Positive orders come first, then 0, then the negative ones; equal orders stay as they were added.
    void Add(std::unique_ptr<CCustomParamEditor> editor, const QString& descriptionText);
    void Clear();

    int Count() const { return static_cast<int>(FEditors.size()); }
    /// Null, an empty text and -1 when there is none.
    CCustomParamEditor* At(int index) const;
    QString NameAt(int index) const;
    int IndexOf(const CCustomParamEditor* editor) const;
    /// Ignores the case of Latin letters only.
    CCustomParamEditor* FindByName(const QString& name) const;
    /// These two ignore the case of all letters.
    CCustomParamEditor* FindByNameInAnyCase(const QString& name) const;
    QString GetDescriptionText(const QString& name) const;

    auto begin() const { return FEditors.begin(); }
    auto end() const { return FEditors.end(); }

    void SetDefaults();
    /// The lists hold lines "prefix + name = value"; either may be null.
    void ReadValues(const TStringList* values, const TStringList* history, const QString& prefix, bool keepMissing);
    /// Hidden editors leave their lines as they are.
    void WriteValues(TStringList* values, TStringList* history, const QString& prefix) const;
    /// One line "caption: value" for each editor, the last editor first.
    void GetValuesText(TStringList& lines, bool visibleOnly) const;
    /// Ends every editor's input as if the focus had left it.
    void CommitAll(bool addToHistory);

    void ApplyStates();
    /// Places the editors and returns the height they take; 0 when neither the size nor an editor has changed.
    int Arrange(QSize size);

private:
    std::vector<std::unique_ptr<CCustomParamEditor>> FEditors;
    std::vector<QString> FDescriptions;
    QSize FLastSize;
};
