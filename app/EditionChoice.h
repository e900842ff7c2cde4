#pragma once
// Which edition this program runs as: the build's choice (NC_EDITION, NC_EDITION_VARIANT), or the
// edition letter in the environment variable NOCTURO_EDITION, read once before the profile is
// made (so one build can run both machines of a dome).

class TProduct;

// The build's edition letter and variant flag.
char GetBuiltEditionLetter();
bool GetBuiltEditionVariant();
// The letter to run as: the override when it is one of the ten letters, else the build's letter
// (an override that is set but names no edition is reported on standard error).
char ChooseEditionLetter(const char* overrideText, char builtLetter);
// A new profile of the edition with that letter (the variant flag goes to the editions that
// take one), or null for a letter that names no edition.
TProduct* MakeProductForLetter(char letter, bool variantFlag);
// The maker GetProduct(true) uses: the chosen edition, with the allowed dates installed.
TProduct* MakeConfiguredProduct();
