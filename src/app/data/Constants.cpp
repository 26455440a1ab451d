/*
 * Maps a stored document state to its Ukrainian label with a plain switch; a code outside the five
 * gives a null QString.
 */
#include "app/data/Constants.h"

QString DocumentStateName(int dc_state)
{
    switch (dc_state) {
    case DB_DC_STATE_PROJECT:
        return "Проект";
    case DB_DC_STATE_ACTIVE:
        return "Діючий";
    case DB_DC_STATE_COMPLETED:
        return "Виконаний";
    case DB_DC_STATE_CANCELED:
        return "Розірваний";
    case DB_DC_STATE_DELETED:
        return "Видалений";
    default:
        return {};
    }
}
