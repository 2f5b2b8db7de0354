// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#include "writer.h"

#include "byteentries.h"
#include "descriptor.h"
#include "packedentries.h"
#include "pageentries.h"
#include "palette.h"
#include "pixelentries.h"
#include "pixelvalues.h"
#include "tiles.h"

#include <memory>
#include <vector>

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
    textfile.write(text);
}

void writeclosing(blockwriter &textfile)
{
    textfile.write("};\n", 3);
}

namespace {

// The stage that orders the bytes of a picture of size into the form's tiles before
// their entries, or none where the form has no tiles: the lines are rows of pixels,
// or pages.
std::unique_ptr<tileorder> tilesfor(const pixelform &form, geometry size, byteentries &entries)
{
    if (!form.tiles.any())
        return nullptr;
    const auto width = static_cast<std::size_t>(size.width);
    if (form.pages)
        return std::make_unique<tileorder>(entries, width, form.tiles.width, form.tiles.height / 8);
    return std::make_unique<tileorder>(entries, width * form.bits / 8,
                                       form.tiles.width * form.bits / 8, form.tiles.height);
}

} // namespace

void writeopening(blockwriter &textfile, geometry size, const declaration &declared,
                  const pixelform &form)
{
    writepreamble(textfile, size,
                  form.descriptor != descriptorkind::none ? mapdeclaration(declared) : declared);
}

void writeafter(blockwriter &textfile, byteentries &entries, geometry size,
                const declaration &declared, const pixelform &form, const colourtable &colours,
                const alphaplane *alpha)
{
    if (alpha && form.alphaat == alphaplace::after)
        entries.putplain(alpha->bytes().data(), alpha->bytes().size());
    const std::uint64_t databytes = entries.count();
    writeclosing(textfile);
    if (form.palettearray())
        writepalettearray(textfile, declared, form, colours);
    if (alpha && form.alphaat == alphaplace::array) {
        const std::string opening = declared.alphatype + " " + declared.alphaname() + "[] = {\n";
        textfile.write(opening);
        byteentries alphaentries(textfile, false);
        alphaentries.putplain(alpha->bytes().data(), alpha->bytes().size());
        writeclosing(textfile);
    }
    if (form.descriptor != descriptorkind::none)
        writedescriptor(textfile, declared, size, form, databytes);
}

void writesizefirst(byteentries &entries, geometry size)
{
    const unsigned char sides[] = {static_cast<unsigned char>(size.width),
                                   static_cast<unsigned char>(size.height)};
    entries.putplain(sides, sizeof sides);
}

bool writepixels(byteentries &entries, geometry size, rowsource &rows, const pixelform &form,
                 const colourtable &colours, const valuetable &values)
{
    if (form.palettefirst) {
        entries.putentries(paletteentries(form, colours),
                           8); // bytes: --palette-first takes no others
    }
    const std::unique_ptr<tileorder> tiles = tilesfor(form, size, entries);
    bytesink *laidout = &entries;
    if (tiles)
        laidout = tiles.get();
    if (form.pages)
        pour(rows, pageentries(*laidout, size.width, rows.bits(), values));
    else if (form.bits == 4 && rows.bits() == 4 && !form.rowaligned && !form.lsbfirst && !tiles &&
             asindices(values))
        pour(rows, pixelentries(entries, size.width));
    else
        pour(rows, packedentries(*laidout, size.width, rows.bits(), form, values));
    return !rows.failed();
}

bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared, const pixelform &form, const colourtable &colours,
                  const alphaplane *alpha)
{
    writeopening(textfile, size, declared, form);
    byteentries entries(textfile, form.invert);
    if (form.sizefirst)
        writesizefirst(entries, size);
    if (!writepixels(entries, size, rows, form, colours, valuesfor(form, colours)))
        return false;
    writeafter(textfile, entries, size, declared, form, colours, alpha);
    return true;
}
