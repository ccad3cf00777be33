// The library's contents are its compiled-in resources (pictures, glyphs and
// icon under ":/"); this file only gives the static library a translation unit.
