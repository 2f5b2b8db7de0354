// nibdump's run: each picture read and checked, then written as text and previewed.
#include "dumping.h"
#include "console/blockwriter.h"
#include "console/files.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/input/fileaccess.h"
#include "nibdump/input/refusals.h"
#include "nibdump/preview/preview.h"
#include "nibdump/preview/readback.h"
#include "nibdump/preview/showing.h"
#include "nibdump/stage/pictures.h"
#include "nibdump/write/descriptor.h"
#include "nibdump/write/picturesections.h"
#include "nibdump/write/tiles.h"
#include "nibdump/write/writer.h"
#include "options.h"

#include <algorithm>
#include <any>
#include <cerrno>
#include <string>
#include <vector>

namespace {

// Reads and checks the picture of the file open as file, the request's input input,
// for pixels of form (its indices, colours and size), and hands it to use; how that
// ended. With onepass, rows that need only be read once are checked as use reads them.
template <typename user>
outcome withopen(std::FILE *file, std::size_t input, const pixelform &form, user use,
                 bool onepass = false)
{
    bytesource source(file);
    const pixelneeds needs(form, onepass);
    picture read;
    std::string refusal = readpicture(source, knownsize(file), read, needs);
    if (refusal.empty())
        refusal = tilerefusal(read.framesize(), form);
    if (refusal.empty())
        refusal = sizefirstrefusal(read.framesize(), form);
    if (refusal.empty())
        refusal = descriptorrefusal(read.framesize(), form, arrayentries(read.framesize(), form));
    outcome result = refusal.empty() ? use(read) : outcome{ending::refused, refusal};
    result.input = input;
    return result;
}

// Opens the file of input, reads and checks its picture for pixels of form, and
// hands it to use; how that ended. The file is closed again.
template <typename user>
outcome withpicture(const toolrequest &request, std::size_t input, const pixelform &form, user use)
{
    std::FILE *file = openinput(request.inputs[input], request.form);
    if (!file)
        return {ending::openfailed, "", errno, input};
    outcome result = withopen(file, input, form, use);
    std::fclose(file);
    return result;
}

// Where the pictures go: their text, into a file or nowhere, and under a preview
// each picture drawn on standard output from its text read back.
class textandpreview {
  public:
    textandpreview(const toolrequest &request, std::FILE *text, const dumpsettings &settings)
        : settings(settings), previewing(settings.preview != previewstyle::none),
          // Without a file of its own, a preview takes standard output's place.
          writer(previewing && !request.outputfile ? nullptr : text, textblocksize,
                 previewing ? &readback : nullptr),
          tostandardoutput(!request.outputfile)
    {
        if (previewing && settings.preview != previewstyle::text)
            allowescapes(stdout);
    }

    // The text of picture input, the request's input-th, and its preview; how it ended.
    outcome put(std::size_t input, const picture &read)
    {
        const pixelform &form = settings.form;
        if (input == 0 && form.descriptor != descriptorkind::none)
            writelvglinclude(writer);
        if (input > 0)
            writer.write("\n", 1);
        const declaration &declared = settings.declarations[input];
        const bool written = writepicturetext(writer, read, declared, form);
        if (!written) { // the picture failed, or changed, under the reading
            const std::string refusal = read.rows->refusal();
            if (!refusal.empty() && refusal != readerror) // found as rows read once came
                return {ending::refused, refusal, 0, input};
            return {ending::readfailed, "", 0};
        }
        if (!previewing)
            return {};
        if (!writer.flush()) // the watcher has read the picture's whole text back
            return {ending::writefailed, "", writer.error()};
        // A line at a time, so that an interrupt leaves no colour set.
        const std::vector<std::vector<std::string>> frames =
            framepreviews(read, declared.name, form, readback.arrays(), settings.preview);
        readback.clear();
        const bool shown = settings.preview == previewstyle::play ? playframes(frames, read.delays)
                                                                  : drawframes(frames);
        if (!shown)
            return {ending::writefailed, "", errno};
        return {};
    }

    // How writing ends, once all of it is gathered.
    outcome finish()
    {
        if (!writer.flush())
            return {ending::writefailed, "", writer.error()};
        if (previewing && tostandardoutput && std::fflush(stdout) != 0)
            return {ending::writefailed, "", errno};
        return {};
    }

  private:
    const dumpsettings &settings;
    const bool previewing;
    textreadback readback;
    blockwriter writer;
    const bool tostandardoutput;
};

} // namespace

// Several pictures, all named files, are each checked, then opened and read again in
// their turn for their text: one is open at a time, however many are named.
outcome dumppictures(const toolrequest &request, std::FILE *first, std::FILE *text)
{
    const auto &settings = std::any_cast<const dumpsettings &>(request.settings);
    const pixelform &form = settings.form;
    const std::size_t count = settings.declarations.size();
    if (count > 1) {
        for (std::size_t i = 0; i < count; ++i) {
            outcome checked =
                withpicture(request, i, form, [](const picture &) { return outcome{}; });
            if (checked.end != ending::converted)
                return checked;
        }
    }
    textandpreview out(request, text, settings);
    if (count == 1) { // open already, as standard input may be; read once where a
                      // failure on the way throws the text away
        outcome written = withopen(
            first, 0, form, [&](const picture &read) { return out.put(0, read); },
            request.replaceable && settings.preview == previewstyle::none && !form.palettefirst);
        return written.end != ending::converted ? written : out.finish();
    }
    for (std::size_t i = 0; i < count; ++i) {
        outcome written =
            withpicture(request, i, form, [&](const picture &read) { return out.put(i, read); });
        if (written.end != ending::converted)
            return written;
    }
    return out.finish();
}
