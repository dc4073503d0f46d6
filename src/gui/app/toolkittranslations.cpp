#include "gui/app/toolkittranslations.h"

#include <QLibraryInfo>

namespace quantor {

std::unique_ptr<QTranslator> loadToolkitTranslations() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace quantor
