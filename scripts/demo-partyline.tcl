# Demo visitors for the party line: alice, bob and carol log in through the bot's own telnet
# port, chat, go away and come back, leave and return, so that a newcomer sees a live party line.
# Sourced by the demo bot's config after pellix_port is set.

namespace eval demo {
    variable password
    array set password {alice alicepw bob bobpw carol carolpw}
    variable state    ;# handle -> offline, login, online or away
    variable handleOf ;# connection idx -> handle
    variable idxOf    ;# handle -> connection idx
    foreach handle [array names password] {
        set state($handle) offline
    }

    variable sentences {
        "hi all"
        "anyone seen the new release notes?"
        "brb, coffee"
        "the link to the other bot was flaky this morning"
        "welcome to the party line :)"
        "who changed the console modes again?"
        "I'll be around for another hour"
        "see https://www.eggheads.org for the bot's docs"
        "lol"
        "does the note command work for you?"
    }
    variable actions {"waves" "stretches" "looks around" "yawns"}
    variable awayReasons {"lunch" "meeting" "phone call"}
    variable farewells {"see you later" "off to bed" "bye all"}
}

proc demo::pick {items} {
    return [lindex $items [rand [llength $items]]]
}

proc demo::come {handle} {
    variable state
    variable handleOf
    variable idxOf
    if {[catch {connect 127.0.0.1 $::pellix_port} idx]} {
        return
    }
    set handleOf($idx) $handle
    set idxOf($handle) $idx
    set state($handle) login
    control $idx demo::heard
}

# Answers the bot on one visitor's connection: the login prompts, then nothing but noting
# when the bot has closed the connection (an empty text).
proc demo::heard {idx text} {
    variable state
    variable handleOf
    variable password
    if {![info exists handleOf($idx)]} {
        return 1
    }
    set handle $handleOf($idx)
    if {$text eq ""} {
        set state($handle) offline
        unset handleOf($idx)
        return 1
    }
    if {[string match "*Please enter your nickname.*" $text]} {
        putdcc $idx $handle
    } elseif {[string match "*Enter your password.*" $text]} {
        putdcc $idx $password($handle)
    } elseif {[string match "*** $handle joined the party line.*" $text]} {
        set state($handle) online
    }
    return 0
}

proc demo::act {handle} {
    variable state
    variable idxOf
    variable sentences
    variable actions
    variable awayReasons
    variable farewells
    set idx $idxOf($handle)
    if {$state($handle) eq "away"} {
        putdcc $idx ".back"
        set state($handle) online
        return
    }
    set roll [rand 100]
    if {$roll < 60} {
        putdcc $idx [pick $sentences]
    } elseif {$roll < 70} {
        putdcc $idx ".me [pick $actions]"
    } elseif {$roll < 85} {
        putdcc $idx ".away [pick $awayReasons]"
        set state($handle) away
    } else {
        putdcc $idx ".quit [pick $farewells]"
    }
}

# Every few seconds one visitor does something: arrives when offline, otherwise talks, goes
# away, comes back or leaves.
proc demo::tick {} {
    variable state
    utimer [expr {3 + [rand 5]}] demo::tick
    set handle [pick [array names state]]
    switch -- $state($handle) {
        offline {
            come $handle
        }
        online -
        away {
            act $handle
        }
    }
}

utimer 2 {demo::come alice}
utimer 4 {demo::come bob}
utimer 6 demo::tick
