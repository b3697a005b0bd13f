# bash completion for ionomonth: its long options, the words that --scaling and --editing take, and file names
# for the options that name a file and for the arguments that are not options; an option may be written as a prefix,
# as the program takes it. The options, and which of them name a file, are read from the program's own --help,
# whose lines come from its table of options ("      --report FILE   ..."; a value named FILE or FILE.svg is a
# file name), so that a new option or output completes without a change here.

# Prints each long option of `program --help`, one a line, followed by " FILE" when it takes a file name and by
# " VALUE" when it takes another value.
_ionomonth_options() {
  "$1" --help 2>/dev/null | sed -nE 's/^ +(-[A-Za-z], )?(--[a-z][a-z0-9-]*)( [A-Z][A-Za-z.-]*)?( .*)?$/\2\3/p' |
    sed -E '/ FILE/{s/ FILE.*/ FILE/;b};s/ [A-Z][A-Za-z.-]*$/ VALUE/'
}

_ionomonth() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev="" option=""
  local line long_options="" file_options=" " value_options=" "
  while read -r line; do
    long_options+=" ${line%% *}"
    [[ $line == *" FILE" ]] && file_options+="${line%% *} "
    [[ $line == *" VALUE" ]] && value_options+="${line%% *} "
  done < <(_ionomonth_options "${COMP_WORDS[0]}")
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # After "--" every word is a file name.
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == -- ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
    fi
  done

  # The option whose value is being completed: "--scaling ma", "--scaling=ma" as one word, or as the three words
  # "--scaling", "=", "ma" when "=" breaks words (as it does by default).
  if [[ $cur == --*=* ]]; then
    option=${cur%%=*}
    cur=${cur#*=}
  elif [[ $cur == = && $prev == --* ]]; then
    option=$prev
    cur=""
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $prev == --* ]]; then
    option=$prev
  fi

  # A prefix of one option stands for it, as the program takes it ("--sca" for --scaling).
  if [[ $option == --?* ]]; then
    local name matches=()
    for name in $long_options; do
      [[ $name == "$option"* ]] && matches+=("$name")
    done
    ((${#matches[@]} == 1)) && option=${matches[0]}
  fi

  if [[ -n $option && $file_options == *" $option "* ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  case $option in
    --scaling)
      mapfile -t COMPREPLY < <(compgen -W "manual automatic" -- "$cur")
      return
      ;;
    --editing)
      mapfile -t COMPREPLY < <(compgen -W "edited not-edited mixed" -- "$cur")
      return
      ;;
  esac
  # Any other value (a name, a month, letters) is the user's to type.
  [[ -n $option && $value_options == *" $option "* ]] && return

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$long_options -h -V" -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _ionomonth ionomonth
