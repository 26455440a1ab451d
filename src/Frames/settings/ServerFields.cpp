#include "Frames/settings/ServerFields.h"

#include "Controls/edits/EditExt.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>

QGridLayout* MakeServerGrid(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setColumnMinimumWidth(0, panel->fontMetrics().horizontalAdvance("Папка на сервері:"));
    grid->setColumnMinimumWidth(2, panel->fontMetrics().horizontalAdvance("Пароль:"));
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return grid;
}

TEditExt* AddLabelledEdit(QGridLayout* grid, int row, int column, const QString& name, const QString& caption)
{
    auto* edit = new TEditExt(grid->parentWidget(), name);
    grid->addWidget(MakeLabel(grid->parentWidget(), name + "Label", caption, edit), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

CAddressFields::CAddressFields(QGridLayout* grid, int row, const QString& prefix, int defaultPort)
    : Server(AddLabelledEdit(grid, row, 0, "Edit" + prefix + "Server", "Сервер:")),
      Port(AddLabelledEdit(grid, row, 2, "Edit" + prefix + "Port", "Порт:"))
{
    Port->SetInputType(eitInteger);
    Port->SetMaxLength(5);
    Port->EmptyAsInteger = defaultPort;
    Port->SetAsInteger(defaultPort);
}

CCredentialFields::CCredentialFields(QGridLayout* grid, int row, const QString& prefix)
    : User(AddLabelledEdit(grid, row, 0, "Edit" + prefix + "User", "Користувач:")),
      Password(AddLabelledEdit(grid, row, 2, "Edit" + prefix + "Password", "Пароль:"))
{
    Password->setEchoMode(QLineEdit::Password);
    Password->setStyleSheet("lineedit-password-character: 42"); // an asterisk
}
