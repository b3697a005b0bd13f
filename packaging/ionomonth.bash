# bash completion for ionomonth: its long options, the words that --scaling and --editing take, and file names
# for the options that name a file and for the arguments that are not options; an option may be written as a prefix,
# as the program takes it.

_ionomonth() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev="" option=""
  local long_options="--input --report --log --listing --station --system --scaling --editing --csv --hourly-csv
    --soundings-csv --plot --tabulation --month --each-month --exclude-letters --skip-damaged --strict --help
    --version"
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

  case $option in
    --input | --report | --log | --listing | --csv | --hourly-csv | --soundings-csv | --plot | --tabulation)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --scaling)
      mapfile -t COMPREPLY < <(compgen -W "manual automatic" -- "$cur")
      return
      ;;
    --editing)
      mapfile -t COMPREPLY < <(compgen -W "edited not-edited mixed" -- "$cur")
      return
      ;;
    --station | --system | --month | --exclude-letters)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$long_options -h -V" -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _ionomonth ionomonth
