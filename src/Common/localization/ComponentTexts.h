#pragma once

#include <QString>

class QObject;

/// The texts of components by the names that language files use. Qt's own widgets and actions answer to "Caption",
/// "Hint", "Items" and "Tabs" as well.

/// Whether `name` is one of the component's single texts.
bool HasTextProperty(const QObject* component, const QString& name);

/// The component of that name, in any letter case, anywhere below `owner` but not inside a frame or another window
/// below it; null when there is none.
QObject* FindOwnedComponent(const QObject* owner, const QString& name);

/// Sets the text at a path such as "Columns[1].Title.Caption". An empty path means the caption, or else the items,
/// together with the hint. A list keeps its length and its selection. False when the path leads to no text.
bool SetComponentText(QObject* target, const QString& path, const QString& value, const QString& hint);
