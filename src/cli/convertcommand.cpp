// convert: reads a document, a calculation draft or a rows file and writes it
// in the kind the output's extension names.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/documentfiles.h"

#include "engine/calc/calcengine.h"
#include "engine/document/document.h"

namespace quantor::cli {

int convertCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    (void)out;
    if (args.size() != 2) {
        err << "usage: quantor-cli convert IN OUT\n";
        return ExitUsage;
    }
    Document doc;
    bool recalculate = false;
    if (!loadDocument(args[0], doc, err, &recalculate))
        return ExitFailure;
    // A calculation draft arrives without subtotals and quantities; opening
    // one recalculates it in full, and so does converting it.
    if (recalculate)
        CalcEngine(doc).fullRecalculation();
    return saveDocument(args[1], doc, err) ? ExitOk : ExitFailure;
}

} // namespace quantor::cli
