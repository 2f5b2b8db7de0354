// nibdump: the sections of a picture's text.
#include "picturesections.h"
#include "descriptor.h"
#include "layouts.h"
#include "palette.h"
#include "pixelvalues.h"

#include <algorithm>
#include <memory>

namespace {

// The held rows of frames one after the other handed on a frame at a time: the
// pieces of the rows, cut where the frame's bytes end.
class framepieces final : public rowsource {
  public:
    explicit framepieces(rowsource &rows) : rowsource(rows.bits()), rows(rows) {}

    // Hands on the next frame's bytes, bytes of them, from here on.
    void nextframe(std::uint64_t bytes) { left = bytes; }
    // True where the rows ended before the frame's bytes did.
    bool cutshort() const { return left > 0; }
    std::size_t next(const unsigned char *&bytes) override
    {
        if (left == 0)
            return 0;
        if (pendingcount == 0 && (pendingcount = rows.next(pending)) == 0)
            return 0;
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(pendingcount, left));
        bytes = pending;
        pending += taken;
        pendingcount -= taken;
        left -= taken;
        return taken;
    }
    bool failed() const override { return rows.failed(); }
    std::string refusal() const override { return rows.refusal(); }

  private:
    rowsource &rows;
    const unsigned char *pending = nullptr; // of a piece that runs on into the next frame
    std::size_t pendingcount = 0;
    std::uint64_t left = 0;
};

// The bytes of the alpha levels of a frame of size, bits bits each.
std::uint64_t alphabytes(geometry size, unsigned int bits)
{
    return std::uint64_t{size.height} * rowbytesfor(size.width, bits);
}

// Writes the alpha levels of frame frame, each of size, from alpha.
void putframealpha(byteentries &entries, const alphaplane &alpha, std::uint64_t frame,
                   geometry size, unsigned int bits)
{
    const std::uint64_t bytes = alphabytes(size, bits);
    const std::uint64_t from = std::min<std::uint64_t>(frame * bytes, alpha.bytes().size());
    const std::uint64_t count = std::min<std::uint64_t>(bytes, alpha.bytes().size() - from);
    entries.putplain(alpha.bytes().data() + from, static_cast<std::size_t>(count));
}

// The declaration of an array named name of type, one list of entries, or one of the
// frames' list, entries each.
std::string arraydeclaration(const std::string &type, const std::string &name, bool framed,
                             const std::string &macroprefix, std::uint64_t entries)
{
    return type + " " + name +
           (framed ? "[" + macroprefix + "FRAMES][" + std::to_string(entries) + "]" : "[]");
}

// A section of a picture's text: written from its frames, as declared, in its form.
class picturesection : public section {
  public:
    picturesection(const framelist &frames, declaration declared, const pixelform &form)
        : frames(frames), declared(std::move(declared)), form(form)
    {
    }

  protected:
    const framelist &frames;
    const declaration declared;
    const pixelform &form;
};

// "#define" lines of the size of each frame, and of their count where framed.
class definessection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &) const override
    {
        const std::string &macroprefix = declared.macroprefix;
        std::string text = "#define " + macroprefix + "WIDTH " + std::to_string(frames.size.width) +
                           "\n#define " + macroprefix + "HEIGHT " +
                           std::to_string(frames.size.height) + "\n";
        if (frames.framed)
            text += "#define " + macroprefix + "FRAMES " + std::to_string(frames.count) + "\n";
        textfile.write(text);
        return true;
    }
};

// The array of the pixels: each frame's entries (the palette's bytes where they come
// first, the pixels, the alpha levels after them), under the size first where the form
// puts it there.
class pixelsection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &written) const override
    {
        const bool braced = frames.framed && !form.sizefirst;
        arraytext array(textfile, declared.name,
                        arraydeclaration(declared.type, declared.name, braced, declared.macroprefix,
                                         arrayentries(frames.size, form)),
                        braced ? itemstyle::braced : itemstyle::runon,
                        form.invert && !form.colourpixels());
        if (form.sizefirst) {
            const unsigned char sides[] = {static_cast<unsigned char>(frames.size.width),
                                           static_cast<unsigned char>(frames.size.height)};
            array.entries().putplain(sides, sizeof sides);
        }
        rowsource &rows = *frames.rows;
        framepieces pieces(rows);
        // Frames are cut from the rows; colours are counted, as rows that end too soon fail.
        const bool counted = frames.framed || rows.colours();
        rowsource &framerows = counted ? static_cast<rowsource &>(pieces) : rows;
        const std::uint64_t framebytes =
            std::uint64_t{frames.size.height} * rowbytesfor(frames.size.width, rows.bits());
        const valuetable values = valuesfor(form, *frames.colours); // the same for every frame
        const bool alphaafter = frames.alpha && form.alphaat == alphaplace::after;
        for (std::uint64_t frame = 0; frame < frames.count; ++frame) {
            byteentries &entries = array.beginitem();
            if (form.palettefirst) // bytes: --palette-first takes no others
                entries.putentries(paletteentries(form, *frames.colours), 8);
            pieces.nextframe(framebytes);
            if (!pourpixels(framerows, entries, frames.size, form, values) ||
                (rows.colours() && pieces.cutshort()))
                return false;
            if (alphaafter)
                putframealpha(entries, *frames.alpha, frame, frames.size, form.alpha);
            array.enditem();
        }
        array.close();
        written.add(array.record());
        return true;
    }
};

// The palette's array of its own.
class palettesection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &) const override
    {
        writepalettearray(textfile, declared, form, *frames.colours);
        return true;
    }
};

// The alpha levels' array of its own: a frame's levels after another.
class alphasection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &written) const override
    {
        const std::string name = declared.alphaname();
        arraytext array(textfile, name,
                        arraydeclaration(declared.alphatype, name, frames.framed,
                                         declared.macroprefix, alphabytes(frames.size, form.alpha)),
                        frames.framed ? itemstyle::braced : itemstyle::runon, false);
        for (std::uint64_t frame = 0; frame < frames.count; ++frame) {
            putframealpha(array.beginitem(), *frames.alpha, frame, frames.size, form.alpha);
            array.enditem();
        }
        array.close();
        written.add(array.record());
        return true;
    }
};

// An animation's loop count and each frame's delay, in milliseconds, eight to a line.
class delayssection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &) const override
    {
        const std::vector<unsigned int> &delays = *frames.delays;
        std::string text = "#define " + declared.macroprefix + "LOOPS " +
                           std::to_string(frames.loops) + "\n" + declared.qualifiers() +
                           "unsigned short " + declared.name + "_delays[" + declared.macroprefix +
                           "FRAMES] = {\n";
        for (std::size_t i = 0; i < delays.size(); ++i)
            text += std::to_string(delays[i]) + (i % 8 == 7 ? ",\n" : ",");
        textfile.write(text + "};\n");
        return true;
    }
};

// LVGL's descriptor of the pixels' array; of frames, a descriptor a frame, NAME_0,
// NAME_1, ..., each of its frame's data, then the array of their addresses,
// NAME_frames[].
class descriptorsection final : public picturesection {
  public:
    using picturesection::picturesection;
    bool write(blockwriter &textfile, writtenarrays &written) const override
    {
        const std::string data = mapdeclaration(declared).name;
        const writtenarray *pixels = written.named(data);
        if (!frames.framed) {
            writedescriptor(textfile, declared, frames.size, form, pixels ? pixels->entries : 0);
            return true;
        }
        std::string addresses;
        for (std::uint64_t frame = 0; frame < frames.count; ++frame) {
            const std::string index = std::to_string(frame);
            const std::uint64_t entries = pixels ? pixels->itementries(frame) : 0;
            writedescriptor(textfile, declared, declared.name + "_" + index,
                            data + "[" + index + "]", frames.size, form, entries);
            addresses += "    &" + declared.name + "_" + index + ",\n";
        }
        textfile.write(descriptortype(declared, form) + " *" + declared.name + "_frames[" +
                       declared.macroprefix + "FRAMES] = {\n" + addresses + "};\n");
        return true;
    }
};

} // namespace

std::uint64_t arrayentries(geometry size, const pixelform &form)
{
    std::uint64_t entries = pixelbytes(size, form);
    if (form.colournumbers())
        entries /= 2;
    if (form.palettefirst)
        entries += (std::uint64_t{1} << form.bits) * colourformatof(form.palette).bytes();
    if (form.alphaplane() && form.alphaat == alphaplace::after)
        entries += alphabytes(size, form.alpha);
    return entries;
}

std::string sizefirstrefusal(geometry size, const pixelform &form)
{
    if (!form.sizefirst || (size.width <= 255 && size.height <= 255))
        return "";
    return "Picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels is too large for --size-first: a side takes one byte, at most 255";
}

sectionlist picturesections(const framelist &frames, const declaration &declared,
                            const pixelform &form)
{
    const bool described = form.descriptor != descriptorkind::none;
    const declaration data = described ? mapdeclaration(declared) : declared;
    sectionlist sections;
    sections.push_back(std::make_unique<definessection>(frames, data, form));
    sections.push_back(std::make_unique<pixelsection>(frames, data, form));
    if (form.palettearray())
        sections.push_back(std::make_unique<palettesection>(frames, declared, form));
    if (frames.alpha && form.alphaat == alphaplace::array)
        sections.push_back(std::make_unique<alphasection>(frames, declared, form));
    if (frames.framed && frames.delays && !frames.delays->empty())
        sections.push_back(std::make_unique<delayssection>(frames, declared, form));
    if (described)
        sections.push_back(std::make_unique<descriptorsection>(frames, declared, form));
    return sections;
}
