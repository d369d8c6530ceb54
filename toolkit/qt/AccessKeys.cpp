/*
 * Collects the captions of the actions that are not separators, has them marked in one call and
 * writes them back.
 */
#include "toolkit/AccessKeys.h"
#include "toolkit/qt/QtAccessKeys.h"

void AssignAccessKeys(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    std::vector<std::string> captions;
    for (QAction *action : actions)
        if (!action->isSeparator()) {
            items.append(action);
            captions.push_back(action->text().toStdString());
        }
    // Read by index below, so it needs one caption per item, in order.
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setText(QString::fromStdString(marked[size_t(i)]));
}
