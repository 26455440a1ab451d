#pragma once

#include <QString>

class QGridLayout;
class QWidget;
class TEditExt;

/// Rows that the settings frames share. Each fills one row of a four-column grid: label, edit, label, edit.
/// The edits are named "Edit" + prefix + "Server", "Port", "User" and "Password".

struct CAddressFields {
    CAddressFields() = default;
    CAddressFields(QGridLayout* grid, int row, const QString& prefix, int defaultPort);

    TEditExt* Server = nullptr;
    TEditExt* Port = nullptr;
};

struct CCredentialFields {
    CCredentialFields() = default;
    CCredentialFields(QGridLayout* grid, int row, const QString& prefix);

    TEditExt* User = nullptr;
    TEditExt* Password = nullptr;
};

/// The grid of a panel, with columns that line up with those of the other panels.
QGridLayout* MakeServerGrid(QWidget* panel);
/// A label in that column of the grid and a new edit in the next.
TEditExt* AddLabelledEdit(QGridLayout* grid, int row, int column, const QString& name, const QString& caption);
