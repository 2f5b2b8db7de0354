// nibdump: the text of a picture's frames.
#include "framewriter.h"
#include "byteentries.h"
#include "nibdump/picture/colourformats.h"
#include "colourpixels.h"
#include "descriptor.h"
#include "palette.h"
#include "writer.h"

#include <algorithm>
#include <vector>

namespace {

// The held rows of frames one after the other handed on a frame at a time: the
// pieces of the rows, cut where the frame's bytes end.
class framepieces : public rowsource {
  public:
    // Keeps a reference, not a copy, so the source has to outlive this object; the base gets the
    // source's own bits, as cutting changes only where pieces end.
    explicit framepieces(rowsource &rows) : rowsource(rows.bits()), rows(rows) {}

    // Hands on the next frame's bytes, bytes of them, from here on.
    void nextframe(std::uint64_t bytes) { left = bytes; }
    // A return of 0 ends the frame, not the source: after another nextframe the same source runs
    // on. With source pieces of 10 bytes and frames of 6, the first frame gets 6, the second gets
    // the 4 kept back and then 2 of a new piece, whose other 8 wait for the third.
    std::size_t next(const unsigned char *&bytes) override
    {
        if (left == 0)
            return 0;
        // A new piece is pulled only once the kept one is used up; pulling earlier would lose the
        // start of the next frame.
        if (pendingcount == 0 && (pendingcount = rows.next(pending)) == 0)
            return 0;
        // The minimum is taken in 64 bits and is at most pendingcount, so the cast back to size_t
        // loses nothing.
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(pendingcount, left));
        bytes = pending;
        pending += taken;
        pendingcount -= taken;
        left -= taken;
        return taken;
    }
    // A source that fails also makes next return 0, so only this tells a broken read from the end
    // of a frame.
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
    // Rows are counted one at a time, so each starts on a byte of its own; a negative side counts
    // as 0.
    return static_cast<std::uint64_t>(std::max(size.height, 0)) *
           rowbytesfor(static_cast<std::uint64_t>(std::max(size.width, 0)), bits);
}

// Writes the alpha levels of frame frame, each of size, from alpha.
void putframealpha(byteentries &entries, const alphaplane &alpha, std::uint64_t frame,
                   geometry size, unsigned int bits)
{
    const std::uint64_t bytes = alphabytes(size, bits);
    // Clamped to the bytes held, so a short plane gives a short or empty frame and the subtraction
    // below cannot wrap. With 100 bytes a frame and 250 held, frame 2 starts at 200 and gives 50,
    // and frame 3 starts at 250 and gives none.
    const std::uint64_t from = std::min<std::uint64_t>(frame * bytes, alpha.bytes().size());
    const std::uint64_t count = std::min<std::uint64_t>(bytes, alpha.bytes().size() - from);
    entries.putplain(alpha.bytes().data() + from, static_cast<std::size_t>(count));
}

// The "#define" lines of frames of size, count of them, and the opening of their array:
// of arrays of entries each, or of one (under the size first).
void writeframesopening(blockwriter &textfile, geometry size, std::uint64_t count,
                        std::uint64_t entries, const declaration &declared, const pixelform &form)
{
    // Where descriptors follow, the array takes the name from mapdeclaration, and writedescriptors
    // asks the same function so that both agree. The later arrays spell FRAMES with declared's
    // prefix, so the prefix has to be the same in both declarations.
    const declaration data =
        form.descriptor != descriptorkind::none ? mapdeclaration(declared) : declared;
    const std::string frames = data.macroprefix + "FRAMES";
    textfile.write(
        "#define " + data.macroprefix + "WIDTH " + std::to_string(size.width) + "\n#define " +
        data.macroprefix + "HEIGHT " + std::to_string(size.height) + "\n#define " + frames + " " +
        std::to_string(count) + "\n" + data.type + " " + data.name +
        (form.sizefirst ? "[]" : "[" + frames + "][" + std::to_string(entries) + "]") + " = {\n");
}

// The alpha levels' array of frames, each of size.
void writealphaframes(blockwriter &textfile, const alphaplane &alpha, std::uint64_t count,
                      geometry size, const declaration &declared, const pixelform &form)
{
    // Uses the FRAMES macro, so it has to come after writeframesopening in the text.
    textfile.write(declared.alphatype + " " + declared.alphaname() + "[" + declared.macroprefix +
                   "FRAMES][" + std::to_string(alphabytes(size, form.alpha)) + "] = {\n");
    for (std::uint64_t frame = 0; frame < count; ++frame) {
        textfile.write("{\n");
        // False keeps the form's inversion away from the alpha levels.
        byteentries entries(textfile, false);
        putframealpha(entries, alpha, frame, size, form.alpha);
        textfile.write("},\n");
    }
    writeclosing(textfile);
}

// The loop count and each frame's delay, in milliseconds, eight to a line.
void writedelays(blockwriter &textfile, const picture &read, const declaration &declared)
{
    std::string text = "#define " + declared.macroprefix + "LOOPS " + std::to_string(read.loops) +
                       "\nunsigned short " + declared.name + "_delays[" + declared.macroprefix +
                       "FRAMES] = {\n";
    // Ten delays give one line of eight, broken after i = 7, and a second of two. The array is
    // declared with FRAMES entries, so there must be no more delays than frames.
    for (std::size_t i = 0; i < read.delays.size(); ++i)
        text += std::to_string(read.delays[i]) + (i % 8 == 7 ? ",\n" : ",");
    textfile.write(text);
    writeclosing(textfile);
}

// A descriptor a frame, NAME_0, NAME_1, ..., each of its frame's data, then the array
// of their addresses, NAME_frames[].
void writedescriptors(blockwriter &textfile, std::uint64_t count, geometry size,
                      const declaration &declared, const pixelform &form, std::uint64_t entries)
{
    // The same name that writeframesopening gave the array; frame 2's descriptor points at its
    // element [2].
    const std::string data = mapdeclaration(declared).name;
    std::string addresses;
    // Descriptors are written at once while their addresses are gathered, because the array of
    // addresses can only follow the descriptors it names.
    for (std::uint64_t frame = 0; frame < count; ++frame) {
        const std::string index = std::to_string(frame);
        writedescriptor(textfile, declared.name + "_" + index, data + "[" + index + "]", size, form,
                        entries);
        addresses += "    &" + declared.name + "_" + index + ",\n";
    }
    const char *type = form.descriptor == descriptorkind::lvgl9 ? "lv_image_dsc_t" : "lv_img_dsc_t";
    textfile.write(std::string("const ") + type + " *" + declared.name + "_frames[" +
                   declared.macroprefix + "FRAMES] = {\n" + addresses + "};\n");
}

} // namespace

// Tests the form in the same order as the layouts table: colours, pages, aligned rows, rows run
// on. The two have to agree, since this count becomes the declared length of each frame's array
// and goes to the descriptors as well.
std::uint64_t arrayentries(geometry size, const pixelform &form)
{
    const auto width = static_cast<std::uint64_t>(std::max(size.width, 0));
    const auto height = static_cast<std::uint64_t>(std::max(size.height, 0));
    std::uint64_t entries = 0;
    if (form.colourpixels()) {
        const std::uint64_t bytes = width * height * colourencoder(form).pixelbytes();
        // Colours written as numbers take two bytes an entry: 10 x 4 pixels of 2 bytes are 80
        // bytes but 40 entries.
        entries = form.colournumbers() ? bytes / 2 : bytes;
    } else if (form.pages) {
        // A last page that is not full still takes whole bytes: 20 rows make (20 + 7) / 8 = 3
        // pages, so a width of 128 gives 384 entries.
        entries = width * ((height + 7) / 8);
    } else if (form.rowaligned) {
        // Rounding happens in each row here but once for the whole picture below: 10 x 3 pixels of
        // 1 bit take 3 * 2 = 6 bytes aligned, and 30 bits in 4 bytes run on.
        entries = height * rowbytesfor(width, form.bits);
    } else {
        entries = rowbytesfor(width * height, form.bits);
    }
    // Room is counted for every index the bits can hold, however many colours the picture uses: 4
    // bits take 16 palette entries.
    if (form.palettefirst)
        entries += (std::uint64_t{1} << form.bits) * colourformatof(form.palette).bytes();
    // Levels that go to an array of their own are not counted here.
    if (form.alphaplane() && form.alphaat == alphaplace::after)
        entries += alphabytes(size, form.alpha);
    return entries;
}

std::string sizefirstrefusal(geometry size, const pixelform &form)
{
    // Only this form stores the sides as bytes, so others have no limit here; 255 passes and 256
    // is refused. writeframes does not make this test itself, so it belongs before that call.
    if (!form.sizefirst || (size.width <= 255 && size.height <= 255))
        return "";
    return "Picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels is too large for --size-first: a side takes one byte, at most 255";
}

bool writeframes(blockwriter &textfile, const picture &read, const declaration &declared,
                 const pixelform &form)
{
    const geometry size = read.framesize();
    const std::uint64_t count = read.framecount;
    const std::uint64_t entrycount = arrayentries(size, form);
    writeframesopening(textfile, size, count, entrycount, declared, form);
    // Goes to the byteentries made below, so colour rows are written without inversion.
    const bool invert = form.invert && !form.colourrows();
    std::unique_ptr<byteentries> entries;
    // This one object lasts through the loop, so the frames run on in a single list; otherwise the
    // loop makes a new one inside each frame's braces.
    if (form.sizefirst) { // one array: the size, then each frame after the one before
        entries = std::make_unique<byteentries>(textfile, invert);
        writesizefirst(*entries, size);
    }
    std::unique_ptr<framepieces> pieces;
    // Only indices are cut into frames here; colour rows go to writecolourpixels as they are, with
    // size as the measure of a frame.
    if (read.rows)
        pieces = std::make_unique<framepieces>(*read.rows);
    // Measured in the bits of the source's rows, not of the form, since it cuts what is read: 10 x
    // 8 pixels read at 4 bits are 8 * 5 = 40 bytes. The 8 for colour rows goes unused.
    const std::uint64_t framebytes =
        static_cast<std::uint64_t>(std::max(size.height, 0)) *
        rowbytesfor(static_cast<std::uint64_t>(std::max(size.width, 0)),
                    read.rows ? read.rows->bits() : 8);
    const bool alphaafter = read.alpha && form.alphaat == alphaplace::after;
    const valuetable values = valuesfor(form, read.colours); // the same for every frame
    for (std::uint64_t frame = 0; frame < count; ++frame) {
        if (!form.sizefirst) {
            textfile.write("{\n");
            entries = std::make_unique<byteentries>(textfile, invert);
        }
        bool written = false;
        if (pieces) {
            // Has to come before writepixels: the count left starts at 0 and is used up by the
            // frame before, so without it the frame would look empty.
            pieces->nextframe(framebytes);
            written = writepixels(*entries, size, *pieces, form, read.colours, values);
        } else {
            written = writecolourpixels(*entries, size, *read.colourrows, form);
        }
        if (!written)
            return false;
        // Goes through the same entries before the brace closes, so the levels land in the frame's
        // own array, as arrayentries counted them.
        if (alphaafter)
            putframealpha(*entries, *read.alpha, frame, size, form.alpha);
        if (!form.sizefirst)
            textfile.write("},\n");
    }
    writeclosing(textfile);
    if (form.palettearray())
        writepalettearray(textfile, declared, form, read.colours);
    if (read.alpha && form.alphaat == alphaplace::array)
        writealphaframes(textfile, *read.alpha, count, size, declared, form);
    if (!read.delays.empty())
        writedelays(textfile, read, declared);
    // Last, since the descriptors name the frames' array, and each is given the entries of one
    // frame.
    if (form.descriptor != descriptorkind::none)
        writedescriptors(textfile, count, size, declared, form, entrycount);
    return true;
}

bool writepicturetext(blockwriter &textfile, const picture &read, const declaration &declared,
                      const pixelform &form)
{
    // Frames are tested first because a framed picture may hold either kind of rows. The last
    // return reads through read.rows, so a picture without colour rows must have it.
    if (read.framed)
        return writeframes(textfile, read, declared, form);
    if (read.colourrows)
        return writecolourpicture(textfile, read.size, *read.colourrows, declared, form,
                                  read.alpha.get());
    return writepicture(textfile, read.size, *read.rows, declared, form, read.colours,
                        read.alpha.get());
}
