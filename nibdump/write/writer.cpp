// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#include "writer.h"

#include "byteentries.h"
#include "packedentries.h"
#include "pageentries.h"
#include "pixelentries.h"

namespace {

// Feeds the pieces of rows to entries, which lays them out, until the last.
template <typename layout> void pour(rowsource &rows, layout &&entries)
{
    const unsigned char *piece = nullptr;
    for (std::size_t count; (count = rows.next(piece)) > 0;)
        entries.put(piece, count);
    entries.finish();
}

} // namespace

void writepreamble(blockwriter &textfile, geometry size, const declaration &declared)
{
    const std::string text = "#define " + declared.macroprefix + "WIDTH " +
                             std::to_string(size.width) + "\n#define " + declared.macroprefix +
                             "HEIGHT " + std::to_string(size.height) + "\n" + declared.type + " " +
                             declared.name + "[] = {\n";
    textfile.write(text.data(), text.size());
}

void writeclosing(blockwriter &textfile)
{
    textfile.write("};\n", 3);
}

bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared, const pixelform &form)
{
    writepreamble(textfile, size, declared);
    byteentries entries(textfile, form.invert);
    if (form.pages)
        pour(rows, pageentries(entries, size.width, rows.bits()));
    else if (form.bits == 4 && rows.bits() == 4 && !form.rowaligned)
        pour(rows, pixelentries(entries, size.width));
    else
        pour(rows, packedentries(entries, size.width, rows.bits(), form.bits, form.rowaligned));
    if (rows.failed())
        return false;
    writeclosing(textfile);
    return true;
}
