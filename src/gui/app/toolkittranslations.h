#pragma once

#include <QTranslator>

#include <memory>

namespace quantor {

// The toolkit's own Chinese texts (file dialogs, standard buttons, context
// menus of text boxes): the translations installed with the toolkit, and
// the few texts they lack (a folder's type "文件夹" in the file dialog and
// its like) from here. Without the installed translations only those few
// are Chinese, which is no reason to stop the program. The caller installs
// and owns the translator.
std::unique_ptr<QTranslator> loadToolkitTranslations();

// Makes the toolkit's widgets speak Chinese where they take their words from
// the locale: month and day names of calendars and date boxes, numbers, and
// the descriptions of file types.
void useChineseLocale();

} // namespace quantor
