#pragma once

#include "export/SaveGridBasic.h"

/// One kind of export file.
struct SSaveGridObjectDescription {
    QString Name;
    /// "description|mask"
    QString FilterText;
    std::function<std::unique_ptr<TSaveGridBasic>(const QString& fileName)> Creator;
};

/// The kinds of export, known by their position, from 0, which is their place in the save dialog.
class TSaveGridObjectConstructor {
public:
    static TSaveGridObjectConstructor& Instance();

    void Register(SSaveGridObjectDescription kind) { FKinds.push_back(std::move(kind)); }
    QString GetFilter() const;
    /// Null when there is no such kind.
    std::unique_ptr<TSaveGridBasic> Create(int index, const QString& fileName) const;

private:
    std::vector<SSaveGridObjectDescription> FKinds;
};

/// Excel, dBase, CSV, RTF, DOS text and Windows text, in this order. Further calls do nothing.
void RegisterSaveGridKinds();

/// Without a file name or with a negative kind the operator chooses both. Null when that is cancelled.
std::unique_ptr<TSaveGridBasic> CreateSaveGridObject(QString fileName, int kind);

/// Prepares an exporter for its table, for instance with title lines.
using TSaveGridSetupEvent = std::function<void(TSaveGridBasic* exporter)>;

/// Exports a grid with the operator's page settings, and tells the operator when that took several files. `kind`
/// counts from 1; without it, or without a file name, the operator chooses both. Returns a SaveGrid... result and
/// raises when the file cannot be written.
int SaveGridToFileByKind(TDBGridExt* grid, TDBGridColumns* columns, const QString& fileName = {}, int kind = 0,
                         const TSaveGridProgressEvent& onProgress = {}, const TSaveGridSetupEvent& setup = {});
