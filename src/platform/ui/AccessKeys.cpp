#include "platform/ui/AccessKeys.h"

#include <QMenu>

namespace {

/// Positions of the caption's letters in the order they are offered: the first letters of words, then the rest.
std::vector<qsizetype> CandidatePositions(const QString& caption)
{
    std::vector<qsizetype> starts, others;
    for (qsizetype index = 0; index < caption.size(); ++index) {
        if (!caption[index].isLetterOrNumber())
            continue;
        const bool startsWord = index == 0 || !caption[index - 1].isLetterOrNumber();
        (startsWord ? starts : others).push_back(index);
    }
    starts.insert(starts.end(), others.begin(), others.end());
    return starts;
}

/// The caption without its access-key sign; a doubled sign stays, since it stands for the sign itself.
QString WithoutAccessKey(const QString& caption)
{
    QString plain;
    for (qsizetype index = 0; index < caption.size(); ++index) {
        if (caption[index] != u'&') {
            plain += caption[index];
        } else if (index + 1 < caption.size() && caption[index + 1] == u'&') {
            plain += "&&";
            ++index;
        }
    }
    return plain;
}

/// Stands for the command in the menu under another caption. The shortcut is only shown: the command itself
/// keeps it, and a second one would make the key ambiguous.
QAction* RenamedCopy(QAction* command, const QString& caption, QMenu* menu)
{
    auto* copy = new QAction(menu);
    copy->setObjectName(command->objectName());
    const QString keys = command->shortcut().toString(QKeySequence::NativeText);
    copy->setText(keys.isEmpty() ? caption : caption + '\t' + keys);
    copy->setIcon(command->icon());
    copy->setToolTip(command->toolTip());
    copy->setStatusTip(command->statusTip());
    copy->setEnabled(command->isEnabled());
    QObject::connect(copy, &QAction::triggered, command, &QAction::trigger);
    return copy;
}

} // namespace

QChar AccessKeyOf(const QString& caption)
{
    for (qsizetype index = 0; index + 1 < caption.size(); ++index) {
        if (caption[index] != u'&')
            continue;
        if (caption[index + 1] != u'&')
            return caption[index + 1].toLower();
        ++index;
    }
    return {};
}

QString WithFreeAccessKey(const QString& caption, std::set<QChar>& used)
{
    const QString plain = WithoutAccessKey(caption);
    for (const qsizetype position : CandidatePositions(plain)) {
        if (used.insert(plain[position].toLower()).second)
            return QString(plain).insert(position, u'&');
    }
    return caption;
}

void GiveMissingAccessKeys(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    std::set<QChar> used;
    for (const QAction* item : items)
        used.insert(AccessKeyOf(item->text()));
    for (QAction* item : items) {
        if (item->menu())
            GiveMissingAccessKeys(item->menu());
        if (!item->isSeparator() && AccessKeyOf(item->text()).isNull())
            item->setText(WithFreeAccessKey(item->text(), used));
    }
}

void GiveRepeatedAccessKeysAnother(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    std::set<QChar> used, seen;
    for (const QAction* item : items) {
        if (item->isVisible())
            used.insert(AccessKeyOf(item->text()));
    }
    for (QAction* item : items) {
        const QChar key = AccessKeyOf(item->text());
        if (!item->isVisible() || key.isNull() || seen.insert(key).second || item->menu())
            continue;
        menu->insertAction(item, RenamedCopy(item, WithFreeAccessKey(item->text(), used), menu));
        menu->removeAction(item);
    }
}
