# Writes the words of the input language that the scanner's rules turn into
# keywords, not names, as two C++ arrays (run as a script at build time):
#   cmake -DSCANNER=input/Scanner.l -DOUTPUT=ScannerKeywords.inc -P ScannerKeywords.cmake
#
# A rule of the rules section (between the first two "%%" lines) whose
# pattern begins with "(?i:" or with a quote names words: each alternative
# of a (?i:...) group is a keyword in any letter case, an optional
# separator "[_-]?" standing for none, "_" and "-"; a quoted text of letters
# only is a word in that letter case ("NA"). Other quoted texts are symbols.
# An alternative that is not letters, "_" and "-" stops the build, so that a
# keyword written another way is never left out; so does such a rule that is
# not alternatives of one quoted text or one (?i:...) group each. Every other
# rule (a line that begins at its first column, after an optional start
# condition "<NAME>") must hold no letter outside its character classes,
# quoted texts, escapes and {definitions}, or the build stops: a rule that
# could match a word is one this script cannot read.
cmake_minimum_required(VERSION 3.16)

# The lines of the file as a CMake list. Semicolons and square brackets,
# which a CMake list takes for separators and groupings, stand as @S@, @L@
# and @R@ until a pattern is read.
file(READ "${SCANNER}" source)
string(REPLACE ";" "@S@" source "${source}")
string(REPLACE "[" "@L@" source "${source}")
string(REPLACE "]" "@R@" source "${source}")
string(REPLACE "\n" ";" lines "${source}")
set(part 0)
set(keywords)
set(exact_words)
foreach(line IN LISTS lines)
  if(line MATCHES "^%%")
    math(EXPR part "${part} + 1")
    continue()
  endif()
  # Action lines (indented), blank lines and the ends of start-condition
  # blocks hold no pattern; neither does "<NAME>{", which opens one.
  if(NOT part EQUAL 1 OR line MATCHES "^([ \t]|}?$)" OR line MATCHES "^<[A-Za-z_,]+>{$")
    continue()
  endif()
  string(REGEX REPLACE "^<[A-Za-z_,]+>" "" line "${line}")
  string(REGEX REPLACE "[ \t].*$" "" pattern "${line}")
  string(REPLACE "@L@" "[" pattern "${pattern}")
  string(REPLACE "@R@" "]" pattern "${pattern}")
  if(NOT pattern MATCHES "^(\\(\\?i:|\")")
    string(REGEX REPLACE "\\\\." "" bare "${pattern}")
    string(REGEX REPLACE "\"[^\"]*\"" "" bare "${bare}")
    string(REGEX REPLACE "\\[[^]]*\\]" "" bare "${bare}")
    string(REGEX REPLACE "{[A-Za-z_0-9,]+}" "" bare "${bare}")
    string(REPLACE "<<EOF>>" "" bare "${bare}")
    if(bare MATCHES "[A-Za-z]")
      message(FATAL_ERROR "${SCANNER}: cannot read the rule '${pattern}'")
    endif()
    continue()
  endif()
  string(REGEX MATCHALL "\"[^\"]*\"" quoted "${pattern}")
  foreach(text IN LISTS quoted)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" text "${text}")
    if(text MATCHES "^[A-Za-z]+$")
      list(APPEND exact_words "${text}")
    endif()
  endforeach()
  string(REGEX REPLACE "\"[^\"]*\"" "" rest "${pattern}")
  string(REGEX MATCHALL "\\(\\?i:[^)]*\\)" groups "${rest}")
  # Alternatives of one quoted text or one group each, nothing else.
  string(REGEX REPLACE "\"[^\"]*\"" "Q" shape "${pattern}")
  string(REGEX REPLACE "\\(\\?i:[^)]*\\)" "Q" shape "${shape}")
  if(NOT shape MATCHES "^Q([|]Q)*$")
    message(FATAL_ERROR "${SCANNER}: cannot read the rule '${pattern}'")
  endif()
  foreach(group IN LISTS groups)
    string(REGEX REPLACE "^\\(\\?i:(.*)\\)$" "\\1" body "${group}")
    string(REPLACE "|" ";" alternatives "${body}")
    foreach(alternative IN LISTS alternatives)
      set(spellings "${alternative}")
      while(spellings MATCHES "\\[_-\\]\\?")
        set(expanded)
        foreach(spelling IN LISTS spellings)
          string(FIND "${spelling}" "[_-]?" at)
          if(at EQUAL -1)
            list(APPEND expanded "${spelling}")
            continue()
          endif()
          string(SUBSTRING "${spelling}" 0 ${at} head)
          math(EXPR after "${at} + 5")
          string(SUBSTRING "${spelling}" ${after} -1 tail)
          list(APPEND expanded "${head}${tail}" "${head}_${tail}" "${head}-${tail}")
        endforeach()
        set(spellings "${expanded}")
      endwhile()
      foreach(spelling IN LISTS spellings)
        if(NOT spelling MATCHES "^[A-Za-z_-]+$")
          message(FATAL_ERROR "${SCANNER}: cannot read the keyword pattern '${alternative}'")
        endif()
        string(TOLOWER "${spelling}" spelling)
        list(APPEND keywords "${spelling}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES keywords)
list(SORT keywords)
list(LENGTH keywords count)
if(count LESS 40)
  message(FATAL_ERROR "${SCANNER}: only ${count} keywords read from the rules")
endif()

set(text "// The words of the input language, read from the rules of input/Scanner.l\n")
string(APPEND text "// by cmake/ScannerKeywords.cmake at build time.\n\n")
string(APPEND text "// Every keyword spelling, in lower case and sorted: each matches in any\n")
string(APPEND text "// letter case.\nconstexpr const char* kScannerKeywords[] = {\n")
foreach(keyword IN LISTS keywords)
  string(APPEND text "    \"${keyword}\",\n")
endforeach()
string(APPEND text "};\n\n// The words that match only as written.\n")
string(APPEND text "constexpr const char* kScannerExactWords[] = {\n")
foreach(word IN LISTS exact_words)
  string(APPEND text "    \"${word}\",\n")
endforeach()
string(APPEND text "};\n")
file(WRITE "${OUTPUT}" "${text}")
