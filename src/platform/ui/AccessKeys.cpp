#include "platform/ui/AccessKeys.h"

#include <QMenu>
#include <set>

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

void GiveMissingAccessKeys(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    std::set<QChar> used;
    for (const QAction* item : items)
        used.insert(AccessKeyOf(item->text()));
    for (QAction* item : items) {
        if (item->menu())
            GiveMissingAccessKeys(item->menu());
        const QString caption = item->text();
        if (item->isSeparator() || !AccessKeyOf(caption).isNull())
            continue;
        for (const qsizetype position : CandidatePositions(caption)) {
            if (used.insert(caption[position].toLower()).second) {
                item->setText(QString(caption).insert(position, u'&'));
                break;
            }
        }
    }
}
