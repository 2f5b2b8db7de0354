// nibdump: an array of the text, its items recorded.
#include "arraytext.h"

#include <utility>

// The text of entries held until their declaration can be made, up to a limit.
class arraytext::gathering final : public blockwatcher {
  public:
    explicit gathering(std::size_t limit)
        : limit(limit), writer(nullptr, std::size_t{64} * 1024, this)
    {
    }

    void take(const unsigned char *bytes, std::size_t length) override
    {
        if (text.size() + length > limit) {
            over = true;
            return;
        }
        text.append(reinterpret_cast<const char *>(bytes), length);
    }

    const std::size_t limit;
    std::string text;
    bool over = false;
    blockwriter writer;
};

arraytext::arraytext(blockwriter &textfile, const std::string &name, const std::string &declaration,
                     itemstyle style, bool invert)
    : textfile(textfile), out(&textfile), style(style), invert(invert)
{
    written.name = name;
    textfile.write(declaration + " = {\n");
}

arraytext::arraytext(blockwriter &textfile, const std::string &name, declarer declare,
                     itemstyle style, bool invert, std::size_t limit)
    : textfile(textfile), gathered(std::make_unique<gathering>(limit)), out(&gathered->writer),
      declare(std::move(declare)), style(style), invert(invert)
{
    written.name = name;
}

arraytext::~arraytext() = default;

byteentries &arraytext::beginitem()
{
    if (style == itemstyle::braced && current) { // each item's entries start anew
        earlier += current->count();
        current.reset();
    }
    written.itemstarts.push_back(earlier + (current ? current->count() : 0));
    if (style == itemstyle::braced)
        out->write("{\n", 2);
    return entries();
}

byteentries &arraytext::entries()
{
    if (!current)
        current = std::make_unique<byteentries>(*out, invert);
    return *current;
}

void arraytext::enditem()
{
    if (style == itemstyle::braced)
        out->write("},\n", 3);
}

bool arraytext::close()
{
    written.entries = earlier + (current ? current->count() : 0);
    if (gathered) {
        gathered->writer.flush();
        if (gathered->over)
            return false;
        textfile.write(declare(written) + " = {\n");
        textfile.write(gathered->text);
    }
    textfile.write("};\n", 3);
    return true;
}
