# Doxygen input filter for Kelmo's public headers. The headers document their contracts in plain
# `//` comments, which read well in an editor; this turns them into the comments Doxygen reads,
# without any change to the files themselves:
#   - a comment block directly above a declaration documents it (`///`);
#   - a comment after a declaration or an enumerator on the same line, and its continuation
#     lines below it in the same column, document that declaration (`///<`);
#   - a file's opening comment documents the file (`@file`);
#   - section banners (`// --- ... ---`), and blocks followed by a blank line, a preprocessor line,
#     an access specifier or a closing brace, stay plain comments.
# Every input line gives exactly one output line, so Doxygen's line numbers are the file's.

# Prints the buffered comment block: as documentation ("doc"), as the file's ("file") or as is.
function flush_block(mode,    i, line) {
  for (i = 1; i <= count; ++i) {
    line = block[i]
    if (mode != "plain" && line !~ /^[ \t]*\/\/ ---/) sub(/\/\//, "///", line)
    if (mode == "file" && i == count) line = line " @file"
    print line
  }
  count = 0
}

# Whether a comment block directly above this line documents it.
function documents(line) {
  if (line ~ /^[ \t]*$/ || line ~ /^[ \t]*#/) return 0
  if (line ~ /^[ \t]*(public|private|protected):/) return 0
  if (line ~ /^[ \t]*}/) return 0
  return 1
}

BEGIN { count = 0; trailing_column = 0 }

# A comment-only line: the continuation of a trailing comment, or part of a block.
/^[ \t]*\/\// {
  if (count == 0 && trailing_column > 0 && index($0, "//") == trailing_column) {
    sub(/\/\//, "///<")
    print
    next
  }
  trailing_column = 0
  if (count == 0) at_top = NR == 1
  block[++count] = $0
  next
}

{
  if (count > 0) flush_block(at_top ? "file" : (documents($0) ? "doc" : "plain"))
  trailing_column = 0
  # A comment after code that ends a declaration or an enumerator; not one inside a string.
  if ((match($0, /[;,][ \t]+\/\/ /) || match($0, /[A-Za-z0-9_)][ \t]+\/\/ /)) &&
      $0 !~ /"[^"]*\/\/[^"]*"/) {
    trailing_column = RSTART + RLENGTH - 3
    $0 = substr($0, 1, trailing_column - 1) "///<" substr($0, trailing_column + 2)
  }
  print
}

END { flush_block("plain") }
