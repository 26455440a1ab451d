/*
 * Makes the field read-only from construction and lets the parent's background show through.
 */
#include "Controls/edits/EditStatic.h"

TEditStatic::TEditStatic(QWidget* parent, const QString& name) : TCustomEdit(parent, name)
{
    setReadOnly(true);
    QPalette seeThrough;
    seeThrough.setColor(QPalette::Base, Qt::transparent);
    setPalette(seeThrough);
}
