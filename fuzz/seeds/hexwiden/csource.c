/*
 * Seed input that puts array initializers in many C and C++ shapes: nested rows, rows split by
 * #if, a macro body, a namespace, and braces beside them that hold no array.
 */
#include <stdint.h>
#define ROW {1, 2}
/* a font */
static const uint8_t font[2][2] PROGMEM = {
    {0b11000000, 017}, // row 0 \
    {0x55, 0x55},
#if 1
    {'A', -1},
#else
    {'\x1b', '\n'},
#endif
};
// The braces in these strings are characters, not nesting.
const char *names[] = {"a{", "b}"};
char strings[][3] = {"ab", u8"cd"};
const uint16_t palette[2] = {0x1234u, 0xFFFFUL};
struct sprite hero = { .w = 8, .data = font };
namespace gfx { extern "C" { const BYTE logo[N * 2] = {255, +1, 0x1ffLL}; } }
std::array<uint8_t, 2> pair = {1, 2};
int f(int a[2]) { int b[2] = {a[0], 1}; return b[0]; }
const uint8_t a[1] = {1}, b[1] = {bits2bytes(1,0)};
