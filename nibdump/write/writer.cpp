// nibdump: the text of a picture, from the WIDTH line to the last array's end.
#include "writer.h"
#include "picturesections.h"

#include <memory>
#include <string>

// Gathers a picture's parts into one framelist and writes the sections that picturesections makes
// of it. The public functions that take a form differ in where the parts come from: a picture
// already read, or the caller's own rows. writepreamble and writeclosing stay off that path and
// write the two ends of a single array directly.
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

bool writeframelist(blockwriter &textfile, const framelist &frames, const declaration &declared,
                    const pixelform &form)
{
    return writesections(textfile, picturesections(frames, declared, form));
}

} // namespace

bool writepicturetext(blockwriter &textfile, const picture &read, const declaration &declared,
                      const pixelform &form)
{
    rowsource *rows = read.rows.get();
    // The list only borrows from read, which must outlive the call. An unframed picture counts as
    // one frame, whatever its framecount says.
    const framelist frames{read.framesize(), read.framed ? read.framecount : 1,
                           read.framed,      rows,
                           &read.colours,    read.alpha.get(),
                           &read.delays,     read.loops};
    return writeframelist(textfile, frames, declared, form);
}

bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared, const pixelform &form, const colourtable &colours,
                  const alphaplane *alpha)
{
    // Delays and loops keep their defaults, null and 0, as a still picture has neither.
    const framelist frames{size, 1, false, &rows, &colours, alpha};
    return writeframelist(textfile, frames, declared, form);
}

bool writecolourpicture(blockwriter &textfile, geometry size, rowsource &rows,
                        const declaration &declared, const pixelform &form, const alphaplane *alpha)
{
    // The frames hold this empty table's address, so it has to live until the writing returns.
    const colourtable none;
    const framelist frames{size, 1, false, &rows, &none, alpha};
    return writeframelist(textfile, frames, declared, form);
}
