/*
 * Finds a category by its exact text; the pointer leads into a constant table and stays valid.
 */
#include "filterlist/FilterCategories.h"

namespace filterlist {

const FilterCategory* CategoryByText(const QString& text) {
    for (const FilterCategory& category : kFilterCategories) {
        if (text == QLatin1String(category.text)) return &category;
    }
    return nullptr;
}

}  // namespace filterlist
