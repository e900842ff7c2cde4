#pragma once
// The placeholders of the program's address templates: words between underscores that the
// program's own values replace, each escaped for an address and only at its first occurrence.

class LString;

// Puts the value, escaped, in place of the first occurrence of the placeholder; an address
// without the placeholder is left as it was. What passes 255 characters is cut off.
void ReplaceURLPlaceholder(LString& ioURL, const LString& placeholder, const LString& value);

// The placeholders the edition profile gives: "_v_" the build identifier with its revision,
// "_v2_" the profile file's version (empty without one), "_e_" "1" for the variant edition and
// "0" otherwise. Without a profile nothing changes.
void FillCommonURLPlaceholders(LString& ioURL);
