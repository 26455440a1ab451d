#pragma once

#include <QString>

class QMenu;

/// The letter that follows a single "&" of the caption, in lower case; a null character when there is none ("&&"
/// stands for the sign itself).
QChar AccessKeyOf(const QString& caption);

/// Gives each item of the menu, and of the menus below it, that has no access key the first letter of its caption
/// that no other item of its menu uses, taking the first letters of words first. Items whose captions come from data
/// get theirs this way; the keys already chosen stay.
void GiveMissingAccessKeys(QMenu* menu);
