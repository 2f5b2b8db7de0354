// nibdump: the rows of a true-colour bitmap, top row first, as colours: read from the
// file where its size is known, else from the pixel array held as it came.
#ifndef NIBDUMP_BMP_STOREDCOLOURS_H
#define NIBDUMP_BMP_STOREDCOLOURS_H

#include "channels.h"
#include "header.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/picture/rowsource.h"
#include "pixelbuffer.h"
#include "streamedrows.h"

#include <cstdint>
#include <memory>
#include <vector>

// The stored rows of rows as colours, each row whole.
class storedcolours : public wholerows {
  public:
    // The rows in the file that source reads, of known size, read again at each start.
    storedcolours(bytesource &source, const storedrows &rows, const channelmasks &masks);
    // The rows in held, the pixel array from its start, holding all that they take.
    storedcolours(std::vector<unsigned char> held, const storedrows &rows,
                  const channelmasks &masks);

    bool nextrow(const unsigned char *&row) override;
    bool restart() override;
    std::string refusal() const override;

  private:
    // Points stored at the next stored row, whole; false at the end or on a failure.
    bool nextstored(const unsigned char *&stored);

    bytesource *source = nullptr;
    const storedrows rows;
    const channelreader channels;
    std::unique_ptr<storedpieces> pieces;
    std::vector<unsigned char> held;
    std::vector<unsigned char> gathered; // a row that comes in pieces
    std::vector<unsigned char> colours;
    std::uint64_t row = 0; // the next, from the top
};

// Holds the pixel array of rows from source, which stands at its start, as bytes come,
// in held: all that the rows take. Incomplete if the file ends first.
capture holdstored(bytesource &source, const storedrows &rows, std::vector<unsigned char> &held);

#endif
