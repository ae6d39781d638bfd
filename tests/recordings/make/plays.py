"""The games played for tests/recordings, the same in every program that plays them.

A game is a function of a player: an object with
  click(x, y)        a left click on screen pixel (x, y), real input of the program
  type_line(text)    the keys of `text`, then Enter
  state()            the game's state now, from the recording so far (the replay
                     harness plays it to its cut)
and each game ends on the main menu; the caller then clicks QUIT. Between the steps the
player waits as a person would, in real time: the program's own clocks run.
"""

import time

MAIN_MENU_BUTTONS = {
    "ORDER FOOD": (80, 65),
    "OPEN STORE": (80, 105),
    "MENU PRICES": (80, 145),
    "SALES REPORT": (160, 65),
    "EMPLOYEES": (160, 105),
    "BANK ACCOUNT": (160, 145),
    "OPTIONS": (240, 65),
    "HELP": (240, 105),
    "QUIT": (240, 145),
}


class Failure(Exception):
    pass


def log(message):
    print(message, flush=True)


def centre(state, label):
    for spot in state["hotspots"]:
        if spot["label"] == label:
            return spot["x"] + spot["w"] // 2, spot["y"] + spot["h"] // 2
    raise Failure(f"no hotspot {label!r}: {[h['label'] for h in state['hotspots']]}")


def menu(player, label, settle=1.0):
    """Clicks a button of the main menu."""
    player.click(*MAIN_MENU_BUTTONS[label])
    time.sleep(settle)


def back_to_menu(player):
    player.click(*centre(player.state(), "MAIN MENU"))
    time.sleep(1)


def expect(state, what, **fields):
    for name, wanted in fields.items():
        if state[name] != wanted:
            raise Failure(f"{what}: {name} is {state[name]!r}, not {wanted!r}")
    log(f"{what}: " + ", ".join(f"{k} = {v!r}" for k, v in fields.items()))


def buy(player, ingredient, quantity, made=True):
    """On the order food screen: clicks the ingredient's cell and types the quantity;
    `made` tells whether the bank lets the purchase be made."""
    before = player.state()
    stock = before["Ingredient"][ingredient]["stock"]
    player.click(*centre(before, str(ingredient)))
    time.sleep(1)
    player.type_line(quantity)
    time.sleep(5.5 if made else 1.5)  # the purchase's message shows for four seconds
    after = player.state()
    got = after["Ingredient"][ingredient]["stock"]
    name = before["Ingredient"][ingredient]["name"]
    if (got != stock) != made or after["hotspots"][0]["label"] != "MAIN MENU":
        raise Failure(f"buying {quantity} {name} at ${before['bankBalance']}: stock {stock} -> {got}")
    log(f"bought {quantity} {name}: stock {stock} -> {got}, bank {after['bankBalance']}"
        if made else f"{quantity} {name} refused at ${after['bankBalance']}")
    return after


def change_prices(player, prices):
    menu(player, "MENU PRICES")
    player.click(*centre(player.state(), "CHANGE PRICES"))
    time.sleep(1)
    for price in prices:
        player.type_line(price)
        time.sleep(0.4)
    time.sleep(0.5)
    state = player.state()
    got = [round(item["price"], 2) for item in state["MenuItem"][1:]]
    want = [round(float(p) if p else 0.0, 2) for p in prices]
    if got != want:
        raise Failure(f"the menu prices typed {prices} are {got}")
    log(f"menu prices now {got}")
    back_to_menu(player)


def needing(player):
    """The state once the store asks for an ingredient (not in the pause after an
    item or a ticket)."""
    for _ in range(20):
        state = player.state()
        if not state["storeOpen"]:
            raise Failure("the store closed while it was served")
        if state["neededIngredient"] != 0:
            return state
        time.sleep(0.3)
    raise Failure("the store asks for no ingredient")


def serve_right(player, clicks):
    """In the store: clicks the ingredient "You Need" asks for, `clicks` times."""
    for _ in range(clicks):
        state = needing(player)
        needed = state["neededIngredient"]
        player.click(*centre(state, f"LINE{needed}"))
        time.sleep(0.4)
        after = player.state()
        log(f"right click on {state['Ingredient'][needed]['name']}: order {after['orderNumber']}")
        time.sleep(1.2 if after["recipeStep"] == 1 else 0.1)  # an item's "Complete..." pause


def serve_item(player):
    """In the store: clicks the rest of the current item's ingredients in their order,
    read from the item's sequence, at a person's quick pace; stops at one that is out
    of stock (its click would stay pending until the item's time runs out)."""
    state = needing(player)
    sequence = state["itemSequence"]
    step = state["recipeStep"]
    while step < len(sequence) and sequence[step] != 0:
        k = sequence[step]
        if state["Ingredient"][k]["stock"] == 0:
            log(f"no {state['Ingredient'][k]['name']} left for the item")
            time.sleep(0.5)
            return
        player.click(*centre(state, f"LINE{k}"))
        time.sleep(0.35)
        step += 1
    log(f"served an item: {[state['Ingredient'][k]['name'] for k in sequence[state['recipeStep']:step]]}")
    time.sleep(1.3)  # "Complete...", and "Ticket Complete" after the ticket's last item


def wrong_click(player, ingredient):
    """In the store: clicks an ingredient that is not the one needed."""
    state = needing(player)
    if state["neededIngredient"] == ingredient:
        raise Failure(f"ingredient {ingredient} is the one needed")
    player.click(*centre(state, f"LINE{ingredient}"))
    log(f"wrong click on {state['Ingredient'][ingredient]['name']} "
        f"({state['Ingredient'][ingredient]['stock']} in stock)")
    time.sleep(1.6)


def run_out(player):
    """In the store: wastes the last units of an ingredient with wrong clicks, which
    closes the store; waits for the sales report."""
    state = needing(player)
    needed = state["neededIngredient"]
    # the one with the least stock that is not needed now, and rather not one that a
    # new ticket asks for first (the boxes, cups and papers the items start with)
    firsts = {13, 14, 15, 17, 18, 19}
    candidates = [k for k in range(1, 21)
                  if k != needed and state["Ingredient"][k]["stock"] > 0]
    if not candidates:
        raise Failure("nothing left in stock to waste")
    candidates.sort(key=lambda k: (k in firsts, state["Ingredient"][k]["stock"], k))
    k = candidates[0]
    while True:
        now = needing(player)
        stock = now["Ingredient"][k]["stock"]
        if now["neededIngredient"] == k:
            raise Failure(f"a new ticket asks for {k} first")
        wrong_click(player, k)
        if stock == 1:
            break
    time.sleep(5.5)  # "You ran out of", "The store is closed."
    state = player.state()
    if state["storeOpen"] or state["Ingredient"][k]["stock"] != 0:
        raise Failure(f"wasting the last {state['Ingredient'][k]['name']} did not close the store")
    log(f"ran out of {state['Ingredient'][k]['name']}: day {state['currentDay'] - 1} ends")
    return state


def time_out(player):
    """In the store: waits until the item's time is up and the sales report shows."""
    state = player.state()
    time.sleep(max(0.0, state["ticketTimeLimit"] - state["itemElapsed"]) + 2.5)
    state = player.state()
    if state["storeOpen"]:
        raise Failure("the store is still open after the item's time")
    log(f"the time ran out: day {state['currentDay']} begins")
    return state


# ---------------------------------------------------------------- the games


def every_screen(player):
    """Every screen of the game: a purchase, new menu prices, the sales report, the
    employees, the bank account, OPTIONS and HELP, and a store day served for a few
    ingredients that ends when an item's time runs out."""
    menu(player, "ORDER FOOD")
    buy(player, 1, "4")
    buy(player, 2, "6")
    back_to_menu(player)
    change_prices(player, ["4.5", "5.25", "1.75", "2", "1.25", "1.1", "1", "2.5", ".5"])
    for label in ("SALES REPORT", "EMPLOYEES", "BANK ACCOUNT"):
        menu(player, label)
        back_to_menu(player)
    menu(player, "OPTIONS", 0.6)
    menu(player, "HELP", 0.6)
    menu(player, "OPEN STORE", 1.5)
    expect(player.state(), "the store is open", storeOpen=1)
    serve_right(player, 4)
    time_out(player)
    back_to_menu(player)
    menu(player, "SALES REPORT")
    back_to_menu(player)


def serve_until_closed(player):
    """A store day served from its start until an item's time is up."""
    menu(player, "OPEN STORE", 1.5)
    while True:
        state = player.state()
        if not state["storeOpen"]:
            return state
        if state["itemElapsed"] > state["ticketTimeLimit"] - 3:
            return time_out(player)
        if state["neededIngredient"] == 0:
            time.sleep(0.3)
            continue
        serve_item(player)


def midnight(player):
    """A store day that crosses midnight, for a game started a minute before it:
    stock bought for a long day, the store opened a few seconds before midnight and
    served until after it, then left until an item's time runs out."""
    menu(player, "ORDER FOOD")
    for k in (17, 18, 19, 1, 2):
        buy(player, k, "4")
    back_to_menu(player)
    menu(player, "OPEN STORE", 1.5)
    opened = player.state()
    log(f"the store opened at {opened['clock']:.2f} s of the day")
    while True:
        state = player.state()
        if state["clock"] < 3 * 3600 and state["clock"] > 5:
            break  # past midnight by a few seconds
        if not state["storeOpen"]:
            raise Failure("the store closed before midnight")
        serve_right(player, 1)
    serve_right(player, 2)
    state = time_out(player)
    if not state["clock"] < opened["clock"]:
        raise Failure("the day did not cross midnight")
    back_to_menu(player)


def thirty_days(player, quick_days=None):
    """Thirty store days: most of them closed by wasting the last of an ingredient,
    some ended by an item's time running out; stock bought when it runs low."""
    slow = {1, 12, 30} if quick_days is None else set(range(1, 31)) - set(quick_days)
    while True:
        state = player.state()
        day = state["currentDay"]
        if day > 30:
            break
        in_stock = sum(1 for k in range(1, 21) if state["Ingredient"][k]["stock"] > 0)
        if in_stock < 8:
            menu(player, "ORDER FOOD")
            for k in (3, 5, 6, 7, 8, 9, 10, 11, 20):
                if player.state()["Ingredient"][k]["stock"] == 0:
                    buy(player, k, "2")
            back_to_menu(player)
        menu(player, "OPEN STORE", 1.5)
        if day in slow:
            time_out(player)
        else:
            run_out(player)
        back_to_menu(player)
    expect(player.state(), "thirty days played", currentDay=31)


def money_runs_out(player):
    """The bank's money spent on stock until purchases are refused (a purchase must
    cost less than the balance), then a day sold at five cents an item: its running
    costs take the balance below zero, and nothing more can be bought."""
    menu(player, "ORDER FOOD")
    buy(player, 17, "10")       # baskets, $1.30: $18.70 left
    buy(player, 18, "10")       # drinkcups, $2.20: $16.50
    buy(player, 1, "20")        # burgers, $15: $1.50
    buy(player, 13, "1")        # a beer, $0.85: $0.65
    buy(player, 13, "1", made=False)
    buy(player, 2, "2")         # buns, $0.50: $0.15
    buy(player, 14, "1", made=False)  # a soda is $0.25
    buy(player, 19, "4")        # delipaper, $0.12: $0.03
    buy(player, 19, "2", made=False)
    back_to_menu(player)
    menu(player, "BANK ACCOUNT")
    back_to_menu(player)
    # nearly nothing for every item but the hamburger, which is dear enough for the
    # menu's total to bring one-item tickets, quick to serve
    change_prices(player, ["19.6"] + [".05"] * 8)
    serve_until_closed(player)
    state = player.state()
    log(f"after the day the bank has {state['bankBalance']}")
    back_to_menu(player)
    menu(player, "BANK ACCOUNT")
    back_to_menu(player)
    menu(player, "ORDER FOOD")
    buy(player, 20, "1", made=state["bankBalance"] > 0.05)
    back_to_menu(player)


def ingredient_runs_out(player):
    """A store day served for a ticket, then ended by wasting the last of an
    ingredient; the store is opened again on the next day with that one at 0."""
    menu(player, "OPEN STORE", 1.5)
    serve_right(player, 3)
    run_out(player)
    back_to_menu(player)
    menu(player, "ORDER FOOD")
    back_to_menu(player)
    menu(player, "OPEN STORE", 1.5)
    serve_right(player, 2)
    time_out(player)
    back_to_menu(player)


def purchase_and_prices(player):
    """A purchase, new prices, and a store day served until an item's time runs out."""
    menu(player, "ORDER FOOD")
    buy(player, 1, "8")
    buy(player, 17, "5")
    back_to_menu(player)
    change_prices(player, ["3.95", "4.95", "1.5", "2", "1", "1", "1", "1.75", ".25"])
    serve_until_closed(player)
    back_to_menu(player)
    menu(player, "BANK ACCOUNT")
    back_to_menu(player)


GAMES = {
    "every-screen": every_screen,
    "midnight": midnight,
    "30-days": thirty_days,
    "money-runs-out": money_runs_out,
    "ingredient-runs-out": ingredient_runs_out,
    "purchase-and-prices": purchase_and_prices,
}
