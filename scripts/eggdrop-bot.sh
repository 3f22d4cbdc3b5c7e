#!/usr/bin/env bash
# Starts and stops a real Eggdrop on 127.0.0.1, for the end-to-end tests and the demo: Debian's
# 1.8.4, or 1.10.0 built from source by build-eggdrop.sh.
#
#   eggdrop-bot.sh start DIR PORT BOTNAME [LINKTO_PORT LINKTO_NAME]
#       Creates DIR with a loopback-only config, a fresh userfile and a throwaway TLS key pair,
#       starts the bot with its telnet port on 127.0.0.1:PORT and prints its pid once the port
#       listens. With LINKTO_PORT and LINKTO_NAME the new bot registers itself on the bot already
#       listening there and links to it as a leaf.
#   eggdrop-bot.sh stop DIR
#       Ends the bot whose pid file is in DIR.
#
# With PELLIX_BOT_TLS_PORT set, the bot also offers a TLS telnet port there (with its throwaway
# certificate, made again at every start). PELLIX_BOT_LISTEN_ADDR sets the address both ports
# listen on (127.0.0.1 when unset; ::1 for IPv6).
#
# PELLIX_EGGDROP_VERSION chooses the bot: 1.8.4 (when unset) or 1.10. PELLIX_BOT_LANGUAGE names
# a language file the bot speaks (danish, finnish, french, german, italian, portuguese; English
# when unset).
#
# With PELLIX_BOT_SCRIPT set to a Tcl file, the bot also runs that file (the variable pellix_port
# holds its telnet port).
#
# Accounts on every bot: tester/secret123 (owner), MyUserName/ChangeMe, alice/alicepw and
# bob/bobpw (party line), carol/carolpw (master).
#
# Eggdrop refuses to run as root: as root the bot runs as the system user pellixbot, created
# here when missing, and DIR's parent must be reachable by that user.
set -euo pipefail

readonly BOT_USER=pellixbot
readonly WAIT_SECONDS=20

die() {
    echo "eggdrop-bot.sh: $*" >&2
    exit 1
}

usage() {
    die "usage: eggdrop-bot.sh start DIR PORT BOTNAME [LINKTO_PORT LINKTO_NAME] | stop DIR"
}

is_root() {
    [[ $(id -u) -eq 0 ]]
}

as_bot_user() {
    if is_root; then
        runuser -u "$BOT_USER" -- "$@"
    else
        "$@"
    fi
}

ensure_bot_user() {
    is_root || return 0
    id -u "$BOT_USER" >/dev/null 2>&1 && return 0
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$BOT_USER" ||
        id -u "$BOT_USER" >/dev/null 2>&1 # a parallel start may have created it first
}

# A process that ended but was not yet reaped by its parent counts as ended.
process_alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z ]]
}

port_listens() {
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
}

# Runs the command given every tenth of a second until it succeeds or time runs out.
wait_until() {
    local tries=$((WAIT_SECONDS * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Where the chosen version lives: its program, modules, help, texts and language files; and
# how its config names the telnet ports. 1.10 has no listen-addr: each listen line names the
# address, and its passwords need the pbkdf2 module.
choose_version() {
    case ${PELLIX_EGGDROP_VERSION:-1.8.4} in
    1.8.4)
        eggdrop_program=eggdrop
        eggdrop_version=1.8.4
        module_dir=/usr/lib/eggdrop/modules
        share_dir=/usr/share/eggdrop
        command -v eggdrop >/dev/null || die "eggdrop is not installed (scripts/install-deps.sh installs it)"
        ;;
    1.10)
        local install_dir
        install_dir=$(bash "$(dirname "${BASH_SOURCE[0]}")/build-eggdrop.sh" | tail -n 1) ||
            die "Eggdrop 1.10 could not be built"
        eggdrop_program=$install_dir/eggdrop
        eggdrop_version=1.10.0
        module_dir=$install_dir/modules
        share_dir=$install_dir
        ;;
    *) die "PELLIX_EGGDROP_VERSION must be 1.8.4 or 1.10: $PELLIX_EGGDROP_VERSION" ;;
    esac
}

# The telnet port's listen line (with + for TLS) in the chosen version's form.
listen_line() {
    local address=$1 port=$2
    if [[ $eggdrop_version == 1.8.4 ]]; then
        printf 'listen %s all\n' "$port"
    else
        printf 'listen %s %s all\n' "$address" "$port"
    fi
}

write_config() {
    local dir=$1 port=$2 name=$3 link_port=$4 link_name=$5
    local listen_addr=${PELLIX_BOT_LISTEN_ADDR:-127.0.0.1} prefer_ipv6=0 address_setting="" password_module=""
    [[ $listen_addr == *:* ]] && prefer_ipv6=1
    [[ $eggdrop_version == 1.8.4 ]] && address_setting="set listen-addr \"$listen_addr\""
    [[ $eggdrop_version == 1.8.4 ]] || password_module="loadmodule pbkdf2"
    cat >"$dir/bot.conf" <<EOF
# Throwaway test bot: loopback only, no IRC, no DNS, no uptime reporting.
set botnet-nick "$name"
set nick "$name"
set username "pellix"
set admin "tester"
set owner "tester"
$address_setting
set vhost4 "127.0.0.1"
set prefer-ipv6 $prefer_ipv6
set userfile "$dir/$name.user"
set notefile "$dir/$name.notes"
set chanfile "$dir/$name.chan"
set pidfile "$dir/pid.$name"
set help-path "$share_dir/help/"
set text-path "$share_dir/text/"
set motd "$share_dir/text/motd"
set console "mkcoblxs"
set mod-path "$module_dir/"
set ssl-privatekey "$dir/bot.key"
set ssl-certificate "$dir/bot.crt"
set ssl-verify-bots 0
set protect-telnet 0
set open-telnets 0
# Tests log in many times a minute from 127.0.0.1.
set telnet-flood 0:0
set quiet-save 1
set quick-logs 1
logfile mcobxs * "$dir/bot.log"

$password_module
loadmodule blowfish
loadmodule channels
loadmodule console
loadmodule notes

$(listen_line "$listen_addr" "$port")
set pellix_port $port

proc pellix_create_accounts {type} {
    foreach {handle password flags} {
        tester     secret123 +hpn
        MyUserName ChangeMe  +hp
        alice      alicepw   +hp
        bob        bobpw     +hp
        carol      carolpw   +m
    } {
        if {![validuser \$handle]} {
            adduser \$handle
            setuser \$handle PASS \$password
            chattr \$handle \$flags
        }
    }
EOF
    if [[ -n $link_name ]]; then
        cat >>"$dir/bot.conf" <<EOF
    if {![validuser "$link_name"]} {
        addbot "$link_name" 127.0.0.1 $link_port $link_port
    }
    botattr "$link_name" +h
    utimer 1 {link "$link_name"}
EOF
    fi
    cat >>"$dir/bot.conf" <<'EOF'
    save
}
bind evnt - userfile-loaded pellix_create_accounts
EOF
    if [[ -n $link_name ]]; then
        cat >>"$dir/bot.conf" <<EOF

# Tells eggdrop-bot.sh that the link is up.
proc pellix_note_link {bot via} {
    if {\$bot eq "$link_name"} {
        close [open "$dir/linked" w]
    }
}
bind link - * pellix_note_link
EOF
    fi
    if [[ -n ${PELLIX_BOT_TLS_PORT:-} ]]; then
        printf '\n%s' "$(listen_line "$listen_addr" "+$PELLIX_BOT_TLS_PORT")" >>"$dir/bot.conf"
    fi
    if [[ -n ${PELLIX_BOT_LANGUAGE:-} ]]; then
        printf '\naddlang "%s"\n' "$PELLIX_BOT_LANGUAGE" >>"$dir/bot.conf"
    fi
    if [[ -n ${PELLIX_BOT_SCRIPT:-} ]]; then
        cp "$PELLIX_BOT_SCRIPT" "$dir/extra.tcl"
        printf '\nsource "%s"\n' "$dir/extra.tcl" >>"$dir/bot.conf"
    fi
}

write_key_pair() {
    local dir=$1 name=$2
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$name" \
        -keyout "$dir/bot.key" -out "$dir/bot.crt" >/dev/null 2>&1 || die "openssl could not make a key pair"
    chmod 600 "$dir/bot.key"
}

# Logs in to the bot on PORT as the owner and runs one dot-command there; waits for the line
# that answers it. Lines end in a bare LF because the telnet offer is never answered. The
# prompts are found by their place, whatever the bot's language: the user name's is the first
# line after the banner, the password's the next line.
run_as_owner() {
    local port=$1 command=$2 expected=$3 fd line
    exec {fd}<>"/dev/tcp/127.0.0.1/$port" || return 1
    local step=banner ok=1
    while IFS= read -r -t "$WAIT_SECONDS" line <&"$fd"; do
        line=${line%$'\r'}
        case $step:$line in
        banner:*"(Eggdrop v"*)
            step=nick
            ;;
        nick:?*)
            printf 'tester\n' >&"$fd"
            step=password
            ;;
        password:?*)
            printf 'secret123\n' >&"$fd"
            step=joined
            ;;
        joined:"*** tester "*)
            printf '%s\n' "$command" >&"$fd"
            step=answer
            ;;
        answer:*"$expected"*)
            printf '.quit\n' >&"$fd"
            ok=0
            break
            ;;
        esac
    done
    exec {fd}>&-
    return $ok
}

start_bot() {
    (($# == 3 || $# == 5)) || usage
    local dir=$1 port=$2 name=$3 link_port=${4:-} link_name=${5:-}
    [[ $port =~ ^[0-9]+$ ]] || die "port must be a number: $port"
    local tls_port=${PELLIX_BOT_TLS_PORT:-}
    [[ -z $tls_port || $tls_port =~ ^[0-9]+$ ]] || die "PELLIX_BOT_TLS_PORT must be a number: $tls_port"
    [[ ${PELLIX_BOT_LISTEN_ADDR:-127.0.0.1} =~ ^[0-9A-Fa-f:.]+$ ]] ||
        die "PELLIX_BOT_LISTEN_ADDR must be an IP address: $PELLIX_BOT_LISTEN_ADDR"
    [[ -z ${PELLIX_BOT_LANGUAGE:-} || $PELLIX_BOT_LANGUAGE =~ ^[a-z]+$ ]] ||
        die "PELLIX_BOT_LANGUAGE must be a language name: $PELLIX_BOT_LANGUAGE"
    choose_version
    port_listens "$port" && die "port $port is already in use"

    ensure_bot_user
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    rm -f "$dir/pid.$name" "$dir/linked" # left by an earlier attempt
    write_config "$dir" "$port" "$name" "$link_port" "$link_name"
    printf '#4v: eggdrop v%s -- %s -- written by eggdrop-bot.sh\n' "$eggdrop_version" "$name" >"$dir/$name.user"
    write_key_pair "$dir" "$name"
    if is_root; then
        chown -R "$BOT_USER:" "$dir"
        as_bot_user test -w "$dir" || die "$BOT_USER cannot write to $dir: make its parent folders reachable"
    fi

    if [[ -n $link_name ]]; then
        run_as_owner "$link_port" ".+bot $name 127.0.0.1 $port" "Added bot" ||
            die "could not register $name on $link_name at port $link_port"
    fi

    (cd "$dir" && as_bot_user env EGG_LANGDIR="$share_dir/language" "$eggdrop_program" "$dir/bot.conf" \
        >"$dir/eggdrop.out" 2>&1) ||
        die "eggdrop did not start: $(tail -n 5 "$dir/eggdrop.out")"
    wait_until test -s "$dir/pid.$name" || die "eggdrop wrote no pid file: $(tail -n 5 "$dir/bot.log" 2>/dev/null)"
    wait_until port_listens "$port" || {
        stop_bot "$dir"
        die "eggdrop is not listening on port $port"
    }
    if [[ -n $tls_port ]]; then
        wait_until port_listens "$tls_port" || {
            stop_bot "$dir"
            die "eggdrop is not listening on its TLS port $tls_port"
        }
    fi
    if [[ -n $link_name ]]; then
        wait_until test -e "$dir/linked" || {
            stop_bot "$dir"
            die "$name did not link to $link_name"
        }
    fi
    cat "$dir/pid.$name"
}

stop_bot() {
    (($# == 1)) || usage
    local dir=$1 pidfile pid tries
    pidfile=$(compgen -G "$dir/pid.*" | head -n 1) || return 0
    pid=$(<"$pidfile")
    [[ $pid =~ ^[0-9]+$ ]] || die "no pid in $pidfile"
    # The pid may have been reused since the bot ended.
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == eggdrop* ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    tries=50
    while ((tries-- > 0)) && process_alive "$pid"; do
        sleep 0.1
    done
    if process_alive "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
}

case ${1:-} in
start)
    shift
    start_bot "$@"
    ;;
stop)
    shift
    stop_bot "$@"
    ;;
*) usage ;;
esac
