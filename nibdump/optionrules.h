// nibdump: the rules that tie each option to others, a function an option: the
// message of the first that the choices break, or empty.
#ifndef NIBDUMP_OPTIONRULES_H
#define NIBDUMP_OPTIONRULES_H

#include "choices.h"

#include <string>

std::string gaprules(const dumpchoices &chosen);
std::string marginrules(const dumpchoices &chosen);
std::string thresholdrules(const dumpchoices &chosen);
std::string sizefirstrules(const dumpchoices &chosen);
std::string pagesrules(const dumpchoices &chosen);
std::string lsbfirstrules(const dumpchoices &chosen);
std::string tilesrules(const dumpchoices &chosen);
std::string ditherrules(const dumpchoices &chosen);
std::string paletterules(const dumpchoices &chosen);
std::string palettefirstrules(const dumpchoices &chosen);
std::string colourrules(const dumpchoices &chosen);
std::string swapbytesrules(const dumpchoices &chosen);
std::string bytesrules(const dumpchoices &chosen);
std::string alphaafterrules(const dumpchoices &chosen);
std::string alphaeachrules(const dumpchoices &chosen);
std::string alpharules(const dumpchoices &chosen);
std::string descriptorrules(const dumpchoices &chosen);
std::string previewrules(const dumpchoices &chosen);
std::string palettetyperules(const dumpchoices &chosen);

#endif
