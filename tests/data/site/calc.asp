<%@ LANGUAGE="JScript" %>
<%
// Adds two numbers.
function add(a, b) {
    return a + b;
}
%>
