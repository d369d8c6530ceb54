#include "toolkit/AccessKeys.h"

#include <QAction>
#include <QSet>

namespace {

// Positions of the characters that could carry the key, best first.
QList<qsizetype> Candidates(const QString &caption)
{
    QList<qsizetype> initials, others;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption[i].isLetterOrNumber())
            continue;
        const bool startsWord = i == 0 || !caption[i - 1].isLetterOrNumber();
        (startsWord ? initials : others).append(i);
    }
    return initials + others;
}

QString Marked(const QString &caption, qsizetype key)
{
    QString marked;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == key)
            marked += u'&';
        marked += caption[i];
        if (caption[i] == u'&')
            marked += u'&';
    }
    return marked;
}

} // namespace

QStringList WithAccessKeys(const QStringList &captions)
{
    QSet<QChar> used;
    QStringList result;
    for (const QString &caption : captions) {
        qsizetype key = -1;
        for (qsizetype i : Candidates(caption))
            if (!used.contains(caption[i].toCaseFolded())) {
                key = i;
                used.insert(caption[i].toCaseFolded());
                break;
            }
        result.append(Marked(caption, key));
    }
    return result;
}

void AssignAccessKeys(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    QStringList captions;
    for (QAction *action : actions)
        if (!action->isSeparator()) {
            items.append(action);
            captions.append(action->text());
        }
    const QStringList marked = WithAccessKeys(captions);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setText(marked[i]);
}
