#pragma once

#include <QTranslator>

#include <memory>

namespace quantor {

// The toolkit's own Chinese texts (file dialogs, standard buttons, context
// menus of text boxes), from the translations installed with the toolkit.
// Answers nullptr when they are not installed: the dialogs then stay in
// English, which is no reason to stop the program. The caller installs and
// owns the translator.
std::unique_ptr<QTranslator> loadToolkitTranslations();

} // namespace quantor
