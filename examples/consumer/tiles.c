/* Two tiles of 4 x 1 pixels, 2 bits each, and the map that places them: hexwiden
   --c-source --array tiles makes the tiles 4 bits and leaves the map as it is. */
const unsigned char tiles[2][1] = {
    {0x1B}, /* tile 0 */
    {0xE4}, /* tile 1 */
};
const unsigned char tilemap[4] = {0, 1, 1, 0};
