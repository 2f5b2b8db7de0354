// nibdump: the text of a picture whose pixels are written as their own colours.
#include "colourpixels.h"
#include "tiles.h"
#include "writer.h"

#include <memory>
#include <vector>

// Writes a picture's rows of colours as array entries, one encoded row at a time. The stages a row
// passes are linked from the last to the first: the entries, before them the pairing into 16-bit
// numbers, before that the order of tiles. The size, the pixels and what follows them share one
// byteentries, so that lines of eight run on.
bool writecolourpixels(byteentries &entries, geometry size, scanlines &rows, const pixelform &form)
{
    wordsink words(entries);
    const colourencoder encoder(form);
    bytesink *laidout = &entries;
    if (form.colournumbers())
        laidout = &words;
    const auto width = static_cast<std::uint64_t>(std::max(size.width, 0));
    std::unique_ptr<tileorder> tiles;
    // Tiles are measured in bytes: at 2 bytes a pixel, tiles 8 pixels wide are 16 bytes wide. They
    // come before the pairing, which joins bytes already in their final order.
    if (form.tiles.any()) {
        tiles =
            std::make_unique<tileorder>(*laidout, width * encoder.pixelbytes(),
                                        form.tiles.width * encoder.pixelbytes(), form.tiles.height);
        laidout = tiles.get();
    }
    std::vector<unsigned char> encoded;
    const unsigned char *row = nullptr;
    for (std::int32_t y = 0; y < size.height && width > 0; ++y) {
        if (!rows.next(row))
            return false;
        encoded.resize(static_cast<std::size_t>(width * encoder.pixelbytes())); // at the first
        encoder.encode(row, width, encoded.data());
        laidout->put(encoded.data(), encoded.size());
    }
    return rows.failure().empty();
}

bool writecolourpicture(blockwriter &textfile, geometry size, scanlines &rows,
                        const declaration &declared, const pixelform &form, const alphaplane *alpha)
{
    writeopening(textfile, size, declared, form);
    byteentries entries(textfile, false);
    if (form.sizefirst)
        writesizefirst(entries, size);
    if (!writecolourpixels(entries, size, rows, form))
        return false;
    writeafter(textfile, entries, size, declared, form, {}, alpha);
    return true;
}
