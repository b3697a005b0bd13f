# Writes the README as it is installed: in share/doc/ionomonth/ the files that the README links to under docs/ (the
# sample plot, the report's format) stand beside it, so "](docs/" becomes "](".
# Usage: cmake -DSOURCE=README.md -DTARGET=out/README.md -P packaged_readme.cmake
file(READ ${SOURCE} text)
string(REPLACE "](docs/" "](" text "${text}")
file(WRITE ${TARGET} "${text}")
