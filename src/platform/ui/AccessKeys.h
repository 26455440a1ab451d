#pragma once

#include <QString>
#include <set>

class QMenu;

/// The letter that follows a single "&" of the caption, in lower case; a null character when there is none ("&&"
/// stands for the sign itself).
QChar AccessKeyOf(const QString& caption);

/// Gives each item of the menu, and of the menus below it, that has no access key the first letter of its caption
/// that no other item of its menu uses, taking the first letters of words first. Items whose captions come from data
/// get theirs this way; the keys already chosen stay.
void GiveMissingAccessKeys(QMenu* menu);

/// The caption with its access key on the first of its letters that `used` lacks, taking the first letters of words
/// first; that letter joins `used`. A menu that joins items of several menus gives a free letter this way to a later
/// item whose key an earlier one took. Unchanged when every letter is taken.
QString WithFreeAccessKey(const QString& caption, std::set<QChar>& used);

/// Gives each later item of the menu whose access key an earlier visible item has taken the first free letter of its
/// caption, in this menu only: the item is replaced by a copy that runs it, so that the other menus showing the same
/// command keep its caption. A menu that joins the commands of several menus needs this. Sub-menus keep their keys.
void GiveRepeatedAccessKeysAnother(QMenu* menu);
